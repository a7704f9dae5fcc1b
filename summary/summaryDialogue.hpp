// The summary dialogue: asks for one nuclide at a time and prints its radiation summary.
#pragma once

#include <string>

namespace summary {

// The report of the nuclide (its name as normalised, NameWidth characters) whose index record
// number r findNuclide returned: the screen is cleared and the summary drawn from row 1; the cursor
// is left on the row after the last line. dataSetName is shown after "Data file: ".
void printNuclideReport(const std::string &nuclide, long long r, const std::string &dataSetName);

// Main loop; returns when an empty answer is given. dataSetName is shown after "Data file: ".
void summaryDialogue(const std::string &commandLine, const std::string &dataSetName);

} // namespace summary
