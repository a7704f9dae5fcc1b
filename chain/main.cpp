// brenmoor: decay chain summary of a parent radionuclide over 100 years.
#include "chain/chainProgram.hpp"
#include "common/commandLine.hpp"
#include "common/program.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"

int main(int argc, char **argv) {
    // This runs before the console is opened or the current program is set.
    platform::openClosedStandardDescriptors();
    common::setCurrentProgram(common::ProgramId::Chain);
    platform::consoleOpen(platform::detectBackend(), "brenmoor");
    // The command-line tail becomes the dialogue's first answer. The console is closed before the
    // returned status becomes the exit status.
    const int status = chain::runChainProgram(common::commandLineTail(argc, argv));
    platform::consoleClose();
    return status;
}
