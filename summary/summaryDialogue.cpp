#include "summary/summaryDialogue.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/nuclideName.hpp"
#include "common/numberField.hpp"
#include "common/numberMask.hpp"
#include "common/openStartupFiles.hpp"
#include "decaydata/dataFiles.hpp"
#include "decaydata/findNuclide.hpp"
#include "decaydata/indexRecord.hpp"
#include "decaydata/radiationTypes.hpp"
#include "decaydata/readRadiations.hpp"
#include "decaydata/recordLayouts.hpp"
#include "platform/console.hpp"
#include "summary/fitColumns.hpp"
#include "summary/meanBetaEnergy.hpp"
#include "summary/printPhotonConstants.hpp"
#include "summary/showRadiationNotices.hpp"

namespace summary {

namespace {

// Title at the left, credit at the right: 64 characters, centred on row 1 above the first prompt.
constexpr std::string_view TitleLine =
    "ORVANE32: Radiation Summary of Radionuclides       Decay Toolkit";
static_assert(TitleLine.size() == 64);

constexpr std::string_view Prompt = "Enter nuclide (e.g., P-32, Am-241) or <Enter> to quit --> ";
constexpr int PromptRow = 24;
constexpr int MessageRow = 23;
constexpr int HeadingColumn = 20;
constexpr int ModeColumn = 56; // "SpA =" and "Data file: " start here

std::string padTo(std::string text, std::size_t column) {
    if (text.size() < column) text.resize(column, ' ');
    return text;
}

// Blanks the row from the cursor to its end and leaves the cursor where it was, so that a row
// printed over an older one shows nothing of it: the answer rejected at the prompt row, a longer
// report line under the message row. The last column is written only where the wrap it causes
// cannot scroll the screen.
void clearRestOfRow() {
    const int row = platform::cursorRow();
    const int column = platform::cursorColumn();
    const int lastColumn =
        row < platform::screenRows() ? platform::ScreenColumns : platform::ScreenColumns - 1;
    if (column > lastColumn) return;
    platform::print(std::string(static_cast<std::size_t>(lastColumn - column + 1), ' '));
    platform::locate(row, column);
}

void printHeading(const std::string &nuclide) {
    platform::tabTo(HeadingColumn);
    platform::printLine("Summary of Decay Data for " + nuclide);
}

// The 7-character name of a daughter's index record, or a marker when the record cannot be read.
std::string daughterName(long long record, std::string &problem) {
    decaydata::IndexRecord daughter;
    std::string message;
    if (!decaydata::readIndexRecord(decaydata::dataFiles().index, record, daughter, message)) {
        problem = message;
        return padTo("?", decaydata::NameWidth);
    }
    return daughter.name;
}

// " Radioactive daughters & branching fractions" and the daughters on one line.
void printDaughters(const decaydata::IndexRecord &f) {
    std::array<long long, 3> k = f.daughter;
    if (k[0] == 0) return;
    // A daughter slot of 0 ends the list: later slots are not looked at.
    if (k[1] == 0) k[2] = 0;
    platform::printLine(" Radioactive daughters & branching fractions");
    std::string problem;
    // Each daughter: its label (the name, or SF for spontaneous fission), the fraction, a blank.
    const auto printDaughter = [&problem, &f](std::size_t i, std::string_view fissionLabel) {
        if (f.daughter[i] < decaydata::FissionRecordNumber) {
            platform::print(" ");
            platform::print(daughterName(f.daughter[i], problem));
        } else {
            platform::print(fissionLabel);
        }
        platform::print(common::mask3(f.branch[i]));
        platform::print(" ");
    };
    printDaughter(0, "    SF ");
    // The second and third: a record number, or exactly the fission code; anything else is none.
    for (std::size_t i = 1; i < 3; ++i) {
        if (k[i] > 0 && k[i] <= decaydata::FissionRecordNumber) printDaughter(i, "     SF    ");
    }
    platform::endLine();
    if (!problem.empty()) platform::printLine(" Daughter not readable: " + problem);
}

void printRadiationTable(const decaydata::RadiationSummary &radiations) {
    platform::printLine("                          Frequency    Energy    Mean Energy");
    platform::printLine("                           \u03a3 Yi       \u03a3 Yi*Ei    "
                        "\u03a3Yi*Ei/\u03a3Yi");
    platform::printLine("    Radiation     Number   (/nt)      (MeV/nt)     (MeV)");
    platform::printLine("   " + std::string(57, '-'));
    double total = 0.0; // [MeV per decay]
    for (int code = 1; code <= decaydata::RadiationTypeCount; ++code) {
        const decaydata::TypeTotal &t = radiations.totals[static_cast<std::size_t>(code)];
        if (t.count == 0) continue;
        total += t.energy;
        platform::printLine("   " + padTo(std::string(decaydata::radiationType(code).name), 15) +
                            common::formatWhole(t.count, 5) + " " + common::mask3(t.yield) + "  " +
                            common::mask3(t.energy) + "  " + common::mask3(t.energy / t.yield));
    }
    platform::tabTo(15);
    platform::printLine("Total Emitted Energy =" + common::mask3(total) + " MeV/nt");
    // The table holds what could be read; a damaged record range says so under the total.
    if (!radiations.complete) {
        for (const std::string &line :
             wrapColumns(" Incomplete report: " + radiations.message, ReportLineColumns, 3))
            platform::printLine(line);
    }
}

} // namespace

void printNuclideReport(const std::string &nuclide, long long r, const std::string &dataSetName) {
    const decaydata::RadiationSummary radiations = decaydata::readRadiations(
        decaydata::dataFiles().index, decaydata::dataFiles().radiation, r);
    showRadiationNotices(radiations);
    std::string message;
    decaydata::IndexRecord f;
    const bool readable = decaydata::readIndexRecord(decaydata::dataFiles().index, r, f, message);

    platform::clearScreen();
    printHeading(nuclide);
    platform::endLine();
    if (!readable) {
        platform::printLine(" " + message);
        return;
    }

    const std::string halfLife =
        " Half-Life : " + std::string(common::trimLeadingBlanks(f.halfLifeValue)) + " " +
        f.halfLifeUnit;
    platform::printLine(padTo(halfLife, ModeColumn - 1) +
                        "SpA =" + common::mask3(radiations.specificActivity) + " TBq/g");
    const std::string modes = " Decay Mode: " + f.decayModes.substr(0, 2) + " " +
                              f.decayModes.substr(2, 2) + " " + f.decayModes.substr(4, 2);
    platform::printLine(padTo(modes, ModeColumn - 1) +
                        "Data file: " + common::upperCase(dataSetName));
    platform::endLine();
    printDaughters(f);
    platform::endLine();
    printRadiationTable(radiations);
    if (f.betaCount > 0) meanBetaEnergy(f.betaPointer, f.betaCount);
    if (!radiations.photons.empty()) photonConstants(radiations.photons, nuclide);
}

int summaryDialogue(const std::string &commandLine, const std::string &dataSetName) {
    std::string nuclide = commandLine;
    bool firstPass = true;
    platform::clearScreen();
    for (;;) {
        if (nuclide.empty()) {
            if (firstPass) {
                platform::locate(1, (platform::ScreenColumns - static_cast<int>(TitleLine.size())) /
                                        2);
                platform::printLine(TitleLine);
                platform::endLine();
                firstPass = false;
            } else {
                platform::locate(PromptRow, 1);
            }
            platform::print(Prompt);
            clearRestOfRow();
            nuclide = platform::readLine();
            if (nuclide.empty()) return 0;
            if (const platform::RecordFile *changed = decaydata::changedDataFile()) {
                common::showStartupMessage(decaydata::changedFileScreen(*changed));
                return 1;
            }
        }
        common::normaliseNuclideName(nuclide, common::IsomerRule::SummaryProgram);

        std::string message;
        const long long r = decaydata::findNuclide(decaydata::dataFiles().index, nuclide,
                                                   decaydata::NameCompare::AsStored, message);
        if (r == 0) {
            // The screen stays as it is, the heading of the report on it (or the title line)
            // included: only the message row names the name that was not found.
            platform::locate(MessageRow, 1);
            // One row: a wrap would run into the prompt row below.
            std::string line = "Nuclide " + std::string(common::trimTrailingBlanks(nuclide)) +
                               " is not in database. Try again.";
            if (!message.empty()) line += " (" + message + ")";
            platform::print(fitColumns(line, ReportLineColumns));
            clearRestOfRow();
            nuclide.clear();
            platform::beep();
            continue;
        }
        printNuclideReport(nuclide, r, dataSetName);
        nuclide.clear();
        firstPass = false;
    }
}

} // namespace summary
