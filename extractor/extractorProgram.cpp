// The extractor dialogue: start-up (banner, configuration, program file, index file and its
// nuclide list), then selection passes until the list box returns nothing. Each pass resolves the
// radiation and beta files anew, asks whether to add daughters and writes the extracted files.
#include "extractor/extractorProgram.hpp"

#include <array>
#include <optional>
#include <vector>

#include "common/configuration.hpp"
#include "common/nuclideName.hpp"
#include "common/openStartupFiles.hpp"
#include "common/runStamp.hpp"
#include "common/startup.hpp"
#include "decaydata/dataFiles.hpp"
#include "decaydata/dataSetIdentity.hpp"
#include "decaydata/findNuclide.hpp"
#include "decaydata/layoutSignature.hpp"
#include "decaydata/recordLayouts.hpp"
#include "extractor/addDaughters.hpp"
#include "extractor/nuclideList.hpp"
#include "extractor/writeExtractedData.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"
#include "platform/listBox.hpp"
#include "platform/messageBox.hpp"

namespace extractor {

namespace {

// The settings the selection list and the daughters question were designed with: a multiple
// selection list, and a Yes/No box with the stop icon and No as its default.
constexpr int ListBoxStyle = 3;
constexpr int ListBoxExtent = 0x7FFE;
constexpr int DaughtersBoxStyle =
    platform::MessageBoxYesNo | platform::MessageBoxIconStop | platform::MessageBoxDefaultSecond;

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

// A data file in a header line: its base name with the extension the data set's files have in
// their own system, upper case, then its size and date.
std::string describedFile(std::string_view path, std::string_view extension) {
    return common::upperCase(std::string(common::fileBaseName(path)) + std::string(extension)) +
           common::fileDescription(path);
}

void closeDataFiles() {
    decaydata::DataFiles &files = decaydata::dataFiles();
    files.index.close();
    files.radiation.close();
    files.beta.close();
}

// Resolves and opens the radiation or beta file of one extraction pass; false when the program
// must end (the error has been shown).
bool openPassFile(platform::RecordFile &file, std::string_view key, std::string_view iniPath,
                  std::string_view failure, std::string &path) {
    const common::OpenStatus status =
        common::openIniDataFile(iniPath, key, file, path, decaydata::layoutScreen);
    if (status == common::OpenStatus::NoEntry) platform::printLine(failure);
    return status == common::OpenStatus::Open;
}

} // namespace

int runExtractorProgram(const std::string &selfPath) {
    if (!common::consoleStartup()) return 1;
    printBanner(" PELLAM32: Decay Data Extractor", "           ");
    decaydata::DataFiles &files = decaydata::dataFiles();
    std::array<common::StartupFile, 1> needed{{{decaydata::IniKey::Index, files.index}}};
    std::string iniPath;
    std::optional<std::string> programFile;
    // The program's own file is looked for once the INI file has been found.
    const auto findOwnFile = [&] {
        programFile = findProgramFile(selfPath);
        if (!programFile) endWithKey("Unable to find the PELLAM32.EXE file.");
        return programFile.has_value();
    };
    switch (common::openStartupFiles(needed, iniPath, decaydata::layoutScreen,
                                     decaydata::startupSetScreen, findOwnFile)) {
    case common::StartupStatus::Ready:
        break;
    case common::StartupStatus::NoIniFile:
        platform::clearScreen();
        return 1;
    case common::StartupStatus::Stopped:
    case common::StartupStatus::FileError:
        return 1;
    }
    if (const decaydata::IndexOrder order = decaydata::firstRecordOutOfOrder(files.index);
        order.record != 0) {
        common::showStartupMessage(decaydata::indexOrderScreen(files.index, order));
        closeDataFiles();
        return 1;
    }
    const std::string &indexPath = needed[0].path;
    HeaderLines headers;
    headers.program = headerField("PELLAM32 exe file was: " + std::string(5, ' ') +
                                  describedFile(*programFile, ".exe"));
    headers.index =
        headerField("Index file was: " + std::string(14, ' ') + describedFile(indexPath, ".ndx"));

    std::vector<std::string> nuclideList;
    std::string message;
    if (!loadNuclideList(files.index, nuclideList, message)) {
        endWithKey(message);
        closeDataFiles();
        return 1;
    }
    const std::string title =
        "PELLAM: Decay Files - " + common::upperCase(common::fileBaseName(indexPath));

    for (;;) {
        const std::string selection =
            platform::ConsoleListBox(ListBoxStyle, ListBoxExtent, 0, "Select nuclide...", title,
                                     nuclideList, 0, 3, 0, MaxRequestPicks);
        if (selection.empty()) break;
        const std::vector<std::string> requestList = parseSelection(selection, nuclideList);
        printRequestList(requestList);

        std::string radiationPath;
        std::string betaPath;
        if (!openPassFile(files.radiation, decaydata::IniKey::Radiation, iniPath,
                          "Error in fileini for rad file.", radiationPath)) {
            closeDataFiles();
            return 1;
        }
        headers.radiation =
            headerField("Radiation data read from file:" + describedFile(radiationPath, ".rad"));
        if (!openPassFile(files.beta, decaydata::IniKey::Beta, iniPath,
                          "Error in fileini for bet file.", betaPath)) {
            closeDataFiles();
            return 1;
        }
        headers.beta =
            headerField("Beta spectra read from file:  " + describedFile(betaPath, ".bet"));
        // The radiation and beta files of this pass must be those built with the index read at
        // start-up (a set replaced since then shows as the index having changed).
        if (const platform::RecordFile *changed = decaydata::changedDataFile()) {
            common::showStartupMessage(decaydata::changedFileScreen(*changed));
            closeDataFiles();
            return 1;
        }
        if (const common::StartupMessage mixed = decaydata::dataSetIdentityScreen(
                files.index, &files.radiation, &files.beta, iniPath);
            mixed.failed()) {
            common::showStartupMessage(mixed);
            closeDataFiles();
            return 1;
        }

        const bool withDaughters =
            platform::ConsoleMessageBox("Add daughters to list?", DaughtersBoxStyle,
                                        "Extract Daughter Product", platform::IconQuestion,
                                        0) == platform::ResultYes;
        // The index was read at start-up, the other two files at the start of this pass: none
        // of them may have changed under the answers before the extraction reads them.
        if (const platform::RecordFile *changed = decaydata::changedDataFile()) {
            common::showStartupMessage(decaydata::changedFileScreen(*changed));
            closeDataFiles();
            return 1;
        }
        ExtractionEnd end = ExtractionEnd::Failed;
        if (withDaughters) {
            std::vector<std::string> extractionList;
            if (addDaughters(requestList, extractionList))
                end = writeExtractedData(extractionList, headers);
        } else {
            end = writeExtractedData(requestList, headers);
        }
        files.radiation.close();
        files.beta.close();
        if (end == ExtractionEnd::Fatal) {
            closeDataFiles();
            return 1;
        }
        platform::clearScreen();
        printBanner(" PELLAM: Decay Data Extractor", "         ");
    }
    closeDataFiles();
    return 0;
}

} // namespace extractor
