// The summary dialogue: asks for one nuclide at a time and prints its radiation summary.
#pragma once

#include <string>

namespace summary {

// The report of the nuclide (its name as normalised, NameWidth characters) whose index record
// number r findNuclide returned: the screen is cleared and the summary drawn from row 1; the cursor
// is left on the row after the last line. dataSetName is shown after "Data file: ".
void printNuclideReport(const std::string &nuclide, long long r, const std::string &dataSetName);

// Main loop; returns 0 when an empty answer is given, 1 when a data file changed while the
// program waited for an answer (its screen has been shown). dataSetName is shown after
// "Data file: ".
int summaryDialogue(const std::string &commandLine, const std::string &dataSetName);

} // namespace summary
