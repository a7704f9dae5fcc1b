/*
 * Shows what readRadiations gathered, one notice at a time, each ending in a key wait.
 * printNuclideReport calls it before it clears the screen, so the user sees every notice before
 * the report replaces it.
 */
#include "summary/showRadiationNotices.hpp"

#include "common/numberMask.hpp"
#include "platform/console.hpp"

namespace summary {

namespace {

// The fields follow the label's order i, irec, ndecay, ic, Freq. The integers are cast to double
// for formatPlain.
void showUnknownCode(const decaydata::UnknownTypeCode &u) {
    platform::print("i, irec, ndecay, ic, Freq =");
    platform::print(common::formatPlain(static_cast<double>(u.i)));
    platform::nextPrintZone();
    platform::print(common::formatPlain(static_cast<double>(u.record)));
    platform::nextPrintZone();
    platform::print(common::formatPlain(static_cast<double>(u.count)));
    platform::nextPrintZone();
    platform::print(common::formatPlain(static_cast<double>(u.code)));
    platform::nextPrintZone();
    platform::print(common::formatPlain(u.yieldPerDecay));
    platform::endLine();
    platform::waitKey();
}

} // namespace

void showRadiationNotices(const decaydata::RadiationSummary &radiations) {
    // Only the UnknownUnit status shows the half-life message; any other status shows nothing.
    if (radiations.halfLife.status == common::TimestStatus::UnknownUnit) {
        platform::printLine(radiations.halfLife.message);
        platform::waitKey();
    }
    for (const decaydata::UnknownTypeCode &u : radiations.unknownCodes)
        showUnknownCode(u);
}

} // namespace summary
