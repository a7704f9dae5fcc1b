/*
 * Starts the chain program and hands control to its dialogue. It starts the console, turns on
 * paging and clears the screen. It then opens the index file named in the start-up settings and
 * checks that the index records are in order. The dialogue runs only when both steps succeed; any
 * failure returns status 1.
 */
#include "chain/chainProgram.hpp"

#include <array>

#include "chain/chainDialogue.hpp"
#include "common/openStartupFiles.hpp"
#include "common/startup.hpp"
#include "decaydata/dataFiles.hpp"
#include "decaydata/dataSetIdentity.hpp"
#include "decaydata/findNuclide.hpp"
#include "decaydata/layoutSignature.hpp"
#include "decaydata/recordLayouts.hpp"
#include "platform/console.hpp"

namespace chain {

int runChainProgram(const std::string &commandLine) {
    // A failed console start-up ends the program before paging or any screen output.
    if (!common::consoleStartup()) return 1;
    // Chain tables run to more than a hundred rows: in a terminal they come page by page.
    platform::setPaging(true);
    platform::clearScreen();
    // The index is the only start-up file. After a successful open, its entry's path is passed to
    // the dialogue as the index's resolved path.
    std::array<common::StartupFile, 1> needed{
        {{decaydata::IniKey::Index, decaydata::dataFiles().index}}};
    std::string iniPath;
    if (common::openStartupFiles(needed, iniPath, decaydata::layoutScreen,
                                 decaydata::startupSetScreen) != common::StartupStatus::Ready)
        return 1;
    // A record of 0 means the index is in order. Any other value is reported on the order screen,
    // and the program stops with status 1.
    if (const decaydata::IndexOrder order =
            decaydata::firstRecordOutOfOrder(decaydata::dataFiles().index);
        order.record != 0) {
        common::showStartupMessage(
            decaydata::indexOrderScreen(decaydata::dataFiles().index, order));
        return 1;
    }
    return chainDialogue(commandLine, needed[0].path, decaydata::dataFiles().index);
}

} // namespace chain
