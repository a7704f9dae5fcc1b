#include "summary/summaryProgram.hpp"

#include <array>

#include "common/openStartupFiles.hpp"
#include "common/startup.hpp"
#include "decaydata/dataFiles.hpp"
#include "decaydata/dataSetIdentity.hpp"
#include "decaydata/findNuclide.hpp"
#include "decaydata/layoutSignature.hpp"
#include "decaydata/recordLayouts.hpp"
#include "summary/summaryDialogue.hpp"

namespace summary {

int runSummaryProgram(const std::string &commandLine) {
    if (!common::consoleStartup()) return 1;
    decaydata::DataFiles &files = decaydata::dataFiles();
    std::array<common::StartupFile, 3> needed{{{decaydata::IniKey::Index, files.index},
                                               {decaydata::IniKey::Radiation, files.radiation},
                                               {decaydata::IniKey::Beta, files.beta}}};
    std::string iniPath;
    if (common::openStartupFiles(needed, iniPath, decaydata::layoutScreen,
                                 decaydata::startupSetScreen) != common::StartupStatus::Ready)
        return 1;
    if (const decaydata::IndexOrder order = decaydata::firstRecordOutOfOrder(files.index);
        order.record != 0) {
        common::showStartupMessage(decaydata::indexOrderScreen(files.index, order));
        return 1;
    }
    // The data set is named after its beta file.
    return summaryDialogue(commandLine, std::string(common::fileBaseName(needed[2].path)));
}

} // namespace summary
