// pellam32: extracts radiation and beta spectrum data of chosen nuclides.
#include "common/program.hpp"
#include "extractor/extractorProgram.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"

#include <unistd.h>

#include <array>
#include <string>

namespace {

std::string runningExecutable() {
    std::array<char, 4096> buffer{};
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

} // namespace

int main() {
    platform::openClosedStandardDescriptors();
    common::setCurrentProgram(common::ProgramId::Extractor);
    platform::consoleOpen(platform::detectBackend(), "pellam32");
    const int status = extractor::runExtractorProgram(runningExecutable());
    platform::consoleClose();
    return status;
}
