// orvane32: one-screen radiation summary of a radionuclide.
#include "common/commandLine.hpp"
#include "common/program.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"
#include "summary/summaryProgram.hpp"

int main(int argc, char **argv) {
    // Descriptors, program id and console are all set up before the dialogue runs.
    platform::openClosedStandardDescriptors();
    common::setCurrentProgram(common::ProgramId::Summary);
    platform::consoleOpen(platform::detectBackend(), "orvane32");
    // consoleClose runs after the dialogue returns, so its status becomes the exit code.
    const int status = summary::runSummaryProgram(common::commandLineTail(argc, argv));
    platform::consoleClose();
    return status;
}
