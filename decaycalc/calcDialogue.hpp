// The calculator's console form: inventory lines, times, age, distance and cutoff; then the
// result table (page by page in a terminal) and a character plot of activity against time.
#pragma once

#include "decaydata/dataFiles.hpp"

namespace decaycalc {

// Runs form after form until the first inventory line is left empty. Returns the exit status: 0,
// or 1 when a data file changed while in use or the data set cannot give a chain.
int calcDialogue(decaydata::DataFiles &files);

} // namespace decaycalc
