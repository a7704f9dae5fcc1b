// pellam32: extracts radiation and beta spectrum data of chosen nuclides.
#include "common/program.hpp"
#include "extractor/extractorProgram.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"

int main() {
    platform::openClosedStandardDescriptors();
    common::setCurrentProgram(common::ProgramId::Extractor);
    platform::consoleOpen(platform::detectBackend(), "pellam32");
    const int status = extractor::runExtractorProgram(platform::executablePath());
    platform::consoleClose();
    return status;
}
