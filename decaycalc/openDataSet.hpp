// The calculator's data files, opened without the console: for the command-line form, whose
// failures are one line on stderr and exit status 1.
#pragma once

#include <string>
#include <string_view>

#include "common/nuclideName.hpp"
#include "decaydata/dataFiles.hpp"

namespace decaycalc {

// Opens the index and radiation files named by the INI file: iniFile when given, otherwise
// decaycalc.ini found like every program's INI file. False with the error screen's text joined
// into one line when a file is missing, damaged or of the wrong layout, or the index is out of
// order.
bool openDataSet(std::string_view iniFile, decaydata::DataFiles &files, std::string &message);

} // namespace decaycalc
