#include "decaydata/dataFiles.hpp"

namespace decaydata {

DataFiles &dataFiles() {
    static DataFiles files;
    return files;
}

} // namespace decaydata
