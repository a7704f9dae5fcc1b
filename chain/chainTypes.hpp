// The chain program works on the tables of the chain construction.
#pragma once

#include "chainbuild/chainTables.hpp"

namespace chain {

using chainbuild::ChainMember;
using chainbuild::ChainTables;
using chainbuild::FissionMemberName;
using chainbuild::isFissionMember;
using chainbuild::MaxChainPositions;
using chainbuild::padded;

} // namespace chain
