// The last lines of the summary report: the gamma and air-kerma rate constants of the nuclide's
// photon lines of 10 keV and more.
#pragma once

#include <span>
#include <string_view>

#include "decaydata/photonConstants.hpp"

namespace summary {

// Prints the constants of the report: "Ierr = " and the count when lines were extrapolated; then
// either the two constants (from column 7) or, when the gamma constant is 0, the line saying that
// the nuclide (its name without trailing blanks) emits no photons above 10 keV.
void photonConstants(std::span<const decaydata::PhotonLine> photons, std::string_view nuclide);

} // namespace summary
