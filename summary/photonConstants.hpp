// The gamma and air-kerma rate constants of the summary report (decaydata/photonRateConstants.hpp
// computes them).
#pragma once

#include <span>
#include <string_view>

#include "decaydata/photonRateConstants.hpp"

namespace summary {

// Prints the constants of the report: "Ierr = " and the count when lines were extrapolated; then
// either the two constants (from column 7) or, when the gamma constant is 0, the line saying that
// the nuclide (its name without trailing blanks) emits no photons above 10 keV.
void photonConstants(std::span<const decaydata::PhotonLine> photons, std::string_view nuclide);

} // namespace summary
