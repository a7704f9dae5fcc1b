// The summary dialogue: asks for one nuclide at a time and prints its radiation summary.
#pragma once

#include <string>

namespace summary {

// Main loop; returns when an empty answer is given. dataSetName is shown after "Data file: ".
void summaryDialogue(const std::string &commandLine, const std::string &dataSetName);

} // namespace summary
