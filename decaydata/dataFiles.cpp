#include "decaydata/dataFiles.hpp"

#include "common/nuclideName.hpp"

namespace decaydata {

DataFiles &dataFiles() {
    static DataFiles files;
    return files;
}

const platform::RecordFile *changedDataFile() {
    const DataFiles &files = dataFiles();
    for (const platform::RecordFile *file : {&files.index, &files.radiation, &files.beta})
        if (file->changedSinceRead()) return file;
    return nullptr;
}

common::StartupMessage changedFileScreen(const platform::RecordFile &file) {
    return {false,
            {" The data file " + common::upperCase(common::trimBlanks(file.path())) +
                 " changed while in use.",
             " Start the program again to read it as it is now.", " Press any key to exit."}};
}

} // namespace decaydata
