// Decay chain construction: follows the daughters recorded in the index file from record to record
// and places every member of a parent's chain once in the chain tables, recording the branching
// fraction of every parent-daughter link. Spontaneous fission becomes a pseudo-member "Sf" without
// half-life, daughters or energies. Nothing is printed here, so the extractor can build chains
// too; runChain prints.
//
// The construction keeps its long-standing limits: when a member's first daughter is already in
// the chain, its second and third daughters are not followed; a fission branch found on top of the
// pending stack after a merge ends the construction; a fission branch pushed as a second daughter
// ("Sf'") always becomes a new member, one pushed as a third daughter ("Sf") joins an existing one.
// Unlike the old construction it never writes beyond its tables, records no link from a member
// whose first daughter is fission or absent, and refuses daughters that lead back to an ancestor
// (a decay loop, which only a damaged index holds).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "chain/chainTables.hpp"
#include "platform/recordFile.hpp"

namespace chain {

// Names of pending fission branches: a second daughter is pushed as "Sf'", a third as "Sf".
inline constexpr std::string_view SecondDaughterFissionName = "Sf'";
// Branches waiting to be followed.
inline constexpr int MaxPendingBranches = MaxChainPositions;

enum class BuildStatus {
    Built,
    ParentNotFound, // the parent is not in the index file
    TooManyMembers, // the chain needs more than MaxChainPositions positions
    TooManyPending, // more than MaxPendingBranches branches wait at once
    DamagedIndex    // a record cannot be read, a daughter number lies outside the index, or
                    // the daughters form a loop
};

struct PendingBranch {
    long long record = 0;  // daughter's index record number (FissionRecordNumber for fission)
    double fraction = 0.0; // branching fraction from the parent
    int parent = 0;        // the parent's chain position
    std::string name;      // 7 characters, blank-padded ("Sf'" and "Sf" for fission)
};

// Construction state, one per chain built.
struct ChainBuild {
    const platform::RecordFile *index = nullptr;
    ChainTables *chain = nullptr;
    std::string parentName; // 7 characters, blank-padded, in index form
    std::array<PendingBranch, MaxPendingBranches> pending{};
    int pendingCount = 0;
    int next = 1;    // one more than the number of members placed; 0 when the parent is absent
    int current = 1; // position being filled
    long long record = 0;
    bool done = true;
    bool branched = false; // a pending branch was taken: the chain must be ordered
    BuildStatus status = BuildStatus::Built;
    std::string problem; // DamagedIndex: what is damaged
};

// Follows first daughters from the current record, pushing second and third daughters, until a
// branch ends (a member without daughter, a fission-only member, or a first daughter already in
// the chain). At position 1 it first looks the parent up.
void addChainMembers(ChainBuild &build);

// Takes the newest pending branch: a daughter already in the chain gets the link and the next
// branch is taken; a new daughter is given the next position, where addChainMembers reads it.
// Sets done when the stack is empty or a fission branch is on top after a merge.
void popPendingBranch(ChainBuild &build);

struct BuildResult {
    BuildStatus status = BuildStatus::Built;
    int count = 0;         // members placed (n) when built
    bool branched = false; // the chain needs ordering (orderChain)
    std::string problem;   // DamagedIndex: what is damaged
};

// Builds the chain of parentName (7 characters, blank-padded, index form) into chain: resets the
// branching matrix (entry (1, 1) = 1), then alternates addChainMembers and popPendingBranch until
// done. On any status but Built, chain.count is 0 and the member rows are unspecified. Decay
// constants are left to the caller, and so is the ordering.
BuildResult buildChain(const platform::RecordFile &index, std::string_view parentName,
                       ChainTables &chain);

} // namespace chain
