// What the radiation reader met on the way, shown before the report as the summary program has
// always shown it.
#pragma once

#include "decaydata/readRadiations.hpp"

namespace summary {

// The half-life unit that cannot be translated ("Error in Timest; ..."), then for each record of
// an unknown type code the line "i, irec, ndecay, ic, Freq =" with its values in print zones;
// each followed by a key wait.
void showRadiationNotices(const decaydata::RadiationSummary &radiations);

} // namespace summary
