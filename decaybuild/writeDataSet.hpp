// Writing the data set: NAME.ndx, NAME.rad and NAME.bet with CR LF line ends, and the INI files
// orvane.ini, pellam.ini, chain.ini, decaycalc.ini and linesearch.ini naming them by bare file
// name with their line lengths.
// Every file is first written and flushed to disk under a temporary name of its own in the output
// directory (platform/atomicFile.hpp); only when all are complete are they renamed, so a failed or
// interrupted build leaves any earlier data set as it was, and two builds into one directory do
// not write into each other's files.
#pragma once

#include <string>
#include <vector>

#include "decaybuild/assembleDataSet.hpp"

namespace decaybuild {

struct OutputFile {
    std::string name;               // file name in the output directory
    std::vector<std::string> lines; // without line ends
};

// A stamp unique to one build: the UTC time and 12 random hexadecimal digits,
// "20261212T193011Z-3f9a1c2b5d6e".
std::string newBuildStamp();

// The six files of a data set named name. Index record 1 carries the set's identity (the record
// counts of the radiation and beta files and the stamp, decaydata/dataSetIdentity.hpp) and each
// INI file ends with a 'build.stamp' line naming the stamp. The second form moves the set's lines
// into the files.
std::vector<OutputFile> dataSetFiles(const DataSet &set, const std::string &name,
                                     const std::string &stamp = newBuildStamp());
std::vector<OutputFile> dataSetFiles(DataSet &&set, const std::string &name,
                                     const std::string &stamp = newBuildStamp());

// Writes the files (plus an optional report, written the same way) into directory, which is
// created when missing. Returns false with a message when any file cannot be written; temporary
// files are then removed.
bool writeFilesAtomically(const std::string &directory, const std::vector<OutputFile> &files,
                          std::string &message);

} // namespace decaybuild
