// Start-up of the search: the data files named by the INI file opened and checked, the whole data
// set read into memory and its search table built. Every failure shows its error screen (the
// family's start-up screens, or one naming the damaged record) and waits for a key.
#pragma once

#include <string>

#include "decaydata/readDataSet.hpp"
#include "linesearch/lineTable.hpp"

namespace linesearch {

struct LineData {
    decaydata::DataSet set;
    LineTable table;
    std::string name; // the data set's name: the index file's base name
};

// iniFile empty: linesearch.ini, looked for in the current directory, "..\" and "..\..\ini\";
// otherwise that file. False after an error screen.
bool loadLineData(const std::string &iniFile, LineData &data);

// The error screen of a data set that cannot be used: the message broken into lines of at most
// 80 columns, then "Press any key to exit".
void showDataSetError(const std::string &message);

} // namespace linesearch
