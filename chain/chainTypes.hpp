// The chain program works on the tables of the chain construction and solves them with the
// exact chain solution.
#pragma once

#include "chainbuild/chainTables.hpp"
#include "chainsolve/pathBateman.hpp"
#include "chainsolve/solveMemberActivity.hpp"

namespace chain {

using chainbuild::ChainMember;
using chainbuild::ChainTables;
using chainbuild::FissionMemberName;
using chainbuild::isFissionMember;
using chainbuild::MaxChainPositions;
using chainbuild::padded;

// The exact chain solution, shared with the decay calculator.
using chainsolve::buildParentLists;
using chainsolve::DecayedAwayExponent;
using chainsolve::expDividedDifferences;
using chainsolve::ExpDividedDifferences;
using chainsolve::MaxDividedDifferenceNodes;
using chainsolve::MaxSolutionOperations;
using chainsolve::MemberActivity;
using chainsolve::ParentLists;
using chainsolve::PathSolution;
using chainsolve::PathStep;
using chainsolve::pathBateman;
using chainsolve::SolutionBudget;
using chainsolve::solveMemberActivity;

} // namespace chain
