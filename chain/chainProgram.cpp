#include "chainProgram.hpp"

#include "chain/chainDialogue.hpp"
#include "common/configuration.hpp"
#include "common/startup.hpp"
#include "decaydata/dataFiles.hpp"
#include "platform/console.hpp"

namespace chain {

int runChainProgram(const std::string &commandLine) {
    if (!common::consoleStartup()) return 1;
    // Chain tables run to more than a hundred rows: in a terminal they come page by page.
    platform::setPaging(true);
    platform::clearScreen();
    const auto iniDirectory = common::findIniDirectory();
    if (!iniDirectory) return 1;
    long length = 0;
    int error = 0;
    const std::string indexPath =
        common::fileini("index.dat", *iniDirectory + "chain.ini", length, error);
    if (error != 0) return 1;
    if (!common::openDataFile(decaydata::dataFiles().index, indexPath, length, "index.dat"))
        return 1;

    return chainDialogue(commandLine, indexPath, decaydata::dataFiles().index);
}

} // namespace chain
