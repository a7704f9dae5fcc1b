// Gamma and air-kerma rate constants of a photon list.
#include "summary/photonConstants.hpp"

#include <cmath>
#include <string>

#include "common/numberMask.hpp"
#include "platform/console.hpp"

namespace summary {

namespace {

// An all-blank or empty name gives an empty view, because find_last_not_of returns npos. For
// example, "Co-60  " gives "Co-60".
std::string_view trimTrailingBlanks(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

} // namespace

void photonConstants(std::span<const decaydata::PhotonLine> photons, std::string_view nuclide) {
    const decaydata::PhotonConstantSums sums = decaydata::computePhotonConstants(photons);
    // The count is printed first, even when the no-photon line follows.
    if (sums.ierr > 0) {
        platform::printLine("Ierr = " + common::formatPlain(sums.ierr));
    }
    // Only the gamma constant decides the no-photon case; the kerma constant is not tested.
    if (sums.gamma == 0.0) {
        std::string line = "  No photons emitted by ";
        line += trimTrailingBlanks(nuclide);
        line += " with energy > 10 keV";
        platform::printLine(line);
        return;
    }
    // The tab is repeated because printLine ends the row, which sends the next line back to its
    // start.
    platform::tabTo(7);
    platform::printLine("Gamma Constant =" + common::mask3(sums.gamma) + " R cm^2/(mCi hr)");
    platform::tabTo(7);
    platform::printLine("Kerma Constant =" + common::mask3(sums.kerma) + " Gy m^2/(Bq s)");
}

} // namespace summary
