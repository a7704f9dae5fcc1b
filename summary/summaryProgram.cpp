#include "summaryProgram.hpp"

#include <array>
#include <string_view>

#include "common/configuration.hpp"
#include "common/startup.hpp"
#include "decaydata/dataFiles.hpp"
#include "summaryDialogue.hpp"

namespace summary {

int runSummaryProgram(const std::string &commandLine) {
    if (!common::consoleStartup()) return 1;
    const auto iniDirectory = common::findIniDirectory();
    if (!iniDirectory) return 1;
    const std::string iniPath = *iniDirectory + "orvane.ini";

    decaydata::DataFiles &files = decaydata::dataFiles();
    struct Needed {
        std::string_view key;
        platform::RecordFile &file;
    };
    const std::array<Needed, 3> needed{
        {{"index.dat", files.index}, {"radition.dat", files.radiation}, {"beta.dat", files.beta}}};
    std::string betaPath;
    for (const Needed &n : needed) {
        long length = 0;
        int error = 0;
        const std::string path = common::fileini(n.key, iniPath, length, error);
        if (error != 0) return 1;
        if (!common::openDataFile(n.file, path, length, n.key)) return 1;
        if (&n.file == &files.beta) betaPath = path; // the data set is named after it
    }
    summaryDialogue(commandLine, std::string(common::fileBaseName(betaPath)));
    return 0;
}

} // namespace summary
