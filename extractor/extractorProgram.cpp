#include "extractorProgram.hpp"

#include <optional>

#include "common/configuration.hpp"
#include "common/startup.hpp"
#include "decaydata/dataFiles.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"

namespace extractor {

namespace {

void printBanner(std::string_view title, std::string_view indent) {
    platform::printLine(title);
    const std::string lead(indent);
    platform::printLine(lead + "Extracts radiation and beta spectrum data of chosen nuclides");
    platform::printLine(lead + "Radiation protection and dosimetry decay data toolkit");
    platform::printLine(lead + "File layouts: see the README of the toolkit");
    platform::endLine();
}

// The program's own file: "pellam32", "..\pellam32" or "..\..\bin\pellam32", else the running
// executable.
std::optional<std::string> findProgramFile(const std::string &selfPath) {
    for (std::string_view candidate : {"pellam32", "..\\pellam32", "..\\..\\bin\\pellam32"})
        if (platform::fileExists(candidate)) return std::string(candidate);
    if (!selfPath.empty() && platform::fileExists(selfPath)) return selfPath;
    return std::nullopt;
}

void endWithKey(std::string_view message) {
    platform::printLine(message);
    platform::printLine("Press any key to exit program");
    platform::waitKey();
    platform::clearScreen();
}

} // namespace

int runExtractorProgram(const std::string &selfPath) {
    if (!common::consoleStartup()) return 1;
    printBanner(" PELLAM32: Decay Data Extractor", "           ");
    const auto iniDirectory = common::findIniDirectory();
    if (!iniDirectory) {
        platform::clearScreen();
        return 1;
    }
    const auto programFile = findProgramFile(selfPath);
    if (!programFile) {
        endWithKey("Unable to find the PELLAM32.EXE file.");
        return 1;
    }
    long length = 0;
    int error = 0;
    const std::string indexPath =
        common::fileini("index.dat", *iniDirectory + "pellam.ini", length, error);
    if (error != 0) return 1;
    if (!common::openDataFile(decaydata::dataFiles().index, indexPath, length, "index.dat"))
        return 1;

    // The selection list takes over here.
    platform::print("Select nuclide... ");
    platform::readLine();
    return 0;
}

} // namespace extractor
