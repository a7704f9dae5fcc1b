// The calculator's results as text: 80-column tables, CSV and JSON.
#pragma once

#include <string>

#include "decaycalc/solveInventory.hpp"

namespace decaycalc {

// Members shown per time in the text table without --per-member (the largest activities).
inline constexpr std::size_t LargestMembersShown = 8;
// Photon lines named as dominant per time.
inline constexpr std::size_t DominantLinesShown = 3;

// The text report: heading (inventory, units, the geometry of the dose rates), then per time the
// members (all of them, or the largest), the totals, the dose rates and the dominant lines. Every
// line fits 80 columns.
std::string resultText(const Inventory &inventory, const Solution &solution,
                       const CalcRequest &request);

// The air-kerma rate constants: per listed nuclide alone (beside orvane32's) and with the
// progeny it carries at time 0.
std::string constantsText(const Inventory &inventory, const CalcRequest &request);

// One row per time and member, then a Total row per time; a header row first.
std::string resultCsv(const Inventory &inventory, const Solution &solution);

// {"times_s": [...], "members": [{"nuclide": ..., "activity_Bq": [...], "atoms": [...],
// "mass_g": [...] or null, "decays": [...]}], "air_kerma_rate_Gy_per_h": [...],
// "hstar10_rate_Sv_per_h": [...], "cutoff_keV": ..., "distance_m": ...}
std::string resultJson(const Inventory &inventory, const Solution &solution,
                       const CalcRequest &request);

// "1.234E+05"-style text of a value with the given decimals.
std::string scientific(double value, int decimals);

} // namespace decaycalc
