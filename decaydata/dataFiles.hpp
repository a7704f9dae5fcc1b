// The open files of the data set, program-wide: each program opens the files it needs at start-up
// (the extractor reopens the radiation and beta files for every extraction).
#pragma once

#include "platform/recordFile.hpp"

namespace decaydata {

struct DataFiles {
    platform::RecordFile index;
    platform::RecordFile radiation;
    platform::RecordFile beta;
};

// The program's data files.
DataFiles &dataFiles();

} // namespace decaydata
