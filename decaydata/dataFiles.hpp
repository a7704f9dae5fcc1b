// The open files of the data set, program-wide: each program opens the files it needs at start-up
// (the extractor reopens the radiation and beta files for every extraction).
#pragma once

#include "common/configuration.hpp"
#include "platform/recordFile.hpp"

namespace decaydata {

struct DataFiles {
    platform::RecordFile index;
    platform::RecordFile radiation;
    platform::RecordFile beta;
};

// The program's data files.
DataFiles &dataFiles();

// The first open data file (index, radiation, beta) that is no longer on disk as it was read, or
// null. Each file was read whole when it was opened, so what a program shows never mixes the
// old file and the new; a program checks this before it answers, so as not to go on answering
// from a file the user has since replaced, cut short or removed.
const platform::RecordFile *changedDataFile();

// The screen for a data file that changed while in use; the program ends after it.
common::StartupMessage changedFileScreen(const platform::RecordFile &file);

} // namespace decaydata
