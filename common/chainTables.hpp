// Tables shared by the chain construction, the ordering routine, the chain solution and the
// extractor's daughter inclusion. Positions count from 1; index 0 of every table is unused.
#pragma once

#include <array>

namespace common {

inline constexpr int MaxChainPositions = 30;
inline constexpr int FissionRecordNumber = 9999; // daughter "record number" of spontaneous fission

// Entry (p, d): fraction of decays of the member at position p that produce the member at d.
using BranchMatrix = std::array<std::array<double, MaxChainPositions + 1>, MaxChainPositions + 1>;

} // namespace common
