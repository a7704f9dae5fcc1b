#include "chain/chainDialogue.hpp"

#include <string>

#include "chain/activityTable.hpp"
#include "chain/chainTypes.hpp"
#include "chain/runChain.hpp"
#include "chainsolve/solveMemberActivity.hpp"
#include "chain/truncationMember.hpp"
#include "common/nuclideName.hpp"
#include "common/openStartupFiles.hpp"
#include "decaydata/dataFiles.hpp"
#include "decaydata/findNuclide.hpp"
#include "decaydata/indexRecord.hpp"
#include "platform/console.hpp"

namespace chain {

namespace {

constexpr std::size_t FieldWidth = decaydata::NameWidth; // the answer field

constexpr std::string_view FirstPrompt =
    "Input parent nuclide, e.g., Sr-90, or <Enter> to exit -> ";
constexpr std::string_view NextPrompt = "Input parent nuclide, e.g. Sr-90, or <Enter> to exit -> ";

std::string readAnswer(std::string_view prompt) {
    platform::print(prompt);
    return padded(platform::readLine(), FieldWidth);
}

// True, after its screen, when the index changed on disk while the program waited for an answer:
// the program ends rather than answer from a file that is no longer there as it was read.
bool indexChangedWhileWaiting() {
    const platform::RecordFile *changed = decaydata::changedDataFile();
    if (changed == nullptr) return false;
    common::showStartupMessage(decaydata::changedFileScreen(*changed));
    return true;
}

void printBanner(std::string_view indexPath) {
    platform::printLine("  brenmoor: Decay Chain Summary Information");
    platform::printLine("    Author: the decaytools developers");
    platform::printLine("            Radiation protection and dosimetry toolkit");
    platform::printLine("            See README.md for the project's address");
    platform::endLine();
    platform::printLine("Index file: " + common::upperCase(indexPath));
    platform::endLine();
    platform::printLine(
        "Enter /? for help or the chemical symbol for the radionuclides of the element.");
    platform::endLine();
}

std::string properCase(std::string_view two) {
    std::string text = common::lowerCase(two);
    if (!text.empty()) text[0] = common::upperCase(text.substr(0, 1))[0];
    return text;
}

// Help and element answers of length below 3; true when the answer was one of them.
bool helpOrList(AnswerKind kind, const platform::RecordFile &index, std::string_view indexPath,
                std::string_view field) {
    if (kind == AnswerKind::Help) {
        showChainHelp();
        return true;
    }
    if (kind == AnswerKind::Element) {
        listElementNuclides(index, indexPath, field);
        return true;
    }
    return false;
}

// After a chain: answers until an empty one (status 0) or an invalid one (status 1).
int afterChain(const std::string &indexPath, platform::RecordFile &index) {
    for (;;) {
        std::string field = readAnswer(NextPrompt);
        for (;;) {
            if (common::trimBlanks(field).empty()) {
                index.close();
                return 0;
            }
            if (indexChangedWhileWaiting()) return 1;
            if (common::trimBlanks(field).size() >= 3) break;
            const AnswerKind kind = classifyAnswer(field);
            if (!helpOrList(kind, index, indexPath, field)) {
                platform::printLine("Invalid input; code terminating");
                platform::waitKey();
                return 1;
            }
            field = readAnswer(NextPrompt);
        }
        processParent(index, field);
    }
}

} // namespace

AnswerKind classifyAnswer(std::string &field) {
    const std::size_t length = common::trimBlanks(field).size();
    if (length == 0) return AnswerKind::End;
    if (length >= 3) return AnswerKind::Parent;
    if (field.find("/?") != std::string::npos) return AnswerKind::Help;
    if (length == 1) field = padded(field.substr(0, 1) + "-", FieldWidth);
    const std::string symbol = common::upperCase(field.substr(0, 2));
    return common::upperCase(ElementTable).find(symbol) != std::string::npos ? AnswerKind::Element
                                                                             : AnswerKind::Invalid;
}

void showChainHelp() {
    platform::clearScreen();
    platform::endLine();
    platform::locate(platform::cursorRow(), 33);
    platform::printLine("brenmoor Help");
    platform::endLine();
    platform::printLine("brenmoor displays the decay chain for a user supplied radionuclide.");
    platform::printLine("The length of the dosimetric significant chain is assessed by ");
    platform::printLine("the convergence of the cummulative energy for each radiation type,");
    platform::printLine("i.e., electrons, photons, and alpha particles, emitted during a");
    platform::printLine("100 y period following isolation of the pure parent.");
    platform::endLine();
    platform::printLine("To obtain a list of the radionuclides of a given element simply ");
    platform::printLine("enter the chemical symbol.  For example, Sr.");
    platform::endLine();
}

void listElementNuclides(const platform::RecordFile &index, std::string_view indexPath,
                         std::string_view field) {
    decaydata::IndexRange range;
    std::string message;
    const bool haveRange = decaydata::readIndexRange(index, range, message);
    const std::string symbol = padded(field, 2);
    platform::clearScreen();
    platform::endLine();
    platform::printLine("Radionuclides of " + properCase(symbol) + " in index file " +
                        common::upperCase(indexPath));
    platform::endLine();
    const std::string wanted = common::upperCase(symbol);
    int count = 0;
    bool seen = false;
    for (long long r = range.first; haveRange && r <= range.last; ++r) {
        std::string_view record;
        if (!index.read(r, record, message)) break;
        const decaydata::IndexRecord nuclide = decaydata::parseIndexRecord(record);
        if (common::upperCase(nuclide.name.substr(0, 2)) == wanted) {
            seen = true;
            ++count;
            platform::print(" " + nuclide.name + nuclide.halfLifeValue + nuclide.halfLifeUnit +
                            " " + nuclide.decayModes + "     ");
            if (count % 2 == 0) platform::endLine();
        } else if (seen) {
            break;
        }
    }
    platform::endLine();
}

void processParent(const platform::RecordFile &index, std::string &field) {
    field = padded(field, FieldWidth);
    common::normaliseNuclideName(field, common::IsomerRule::ChainProgram);
    static ChainTables chain; // the program's chain tables, reused by every chain
    const ChainReport report = runChain(index, field, chain);
    if (report.count <= 0 || !report.solvable) return;
    CumulativeEnergies energies;
    ParentLists lists;
    buildParentLists(chain, lists);
    if (!printActivityTable(chain, lists, field, energies)) return;
    if (report.count <= 1) return;
    const int k = truncationMember(energies, assessedMemberCount(chain));
    if (k == report.count) {
        platform::printLine("For dosimetric purposes the full chain must be considered.");
    } else {
        platform::printLine("For dosimetric purposes, the " +
                            std::string(common::trimBlanks(field)) +
                            " chain can be truncated at member " + std::to_string(k) + ".");
    }
}

int chainDialogue(const std::string &commandLine, const std::string &indexPath,
                  platform::RecordFile &index) {
    std::string field = padded(commandLine, FieldWidth);

    if (!common::trimBlanks(commandLine).empty()) {
        // An answer from the command line: no banner; help and listings go on to the chain
        // report of the same text.
        const AnswerKind kind = classifyAnswer(field);
        if (kind == AnswerKind::Invalid) {
            platform::printLine("Invalid input, code terminating");
            platform::waitKey();
            return 1;
        }
        helpOrList(kind, index, indexPath, field);
        processParent(index, field);
        return afterChain(indexPath, index);
    }

    printBanner(indexPath);
    field = readAnswer(FirstPrompt);
    for (;;) {
        const AnswerKind kind = classifyAnswer(field);
        if (kind == AnswerKind::End) {
            platform::clearScreen();
            return 0;
        }
        if (indexChangedWhileWaiting()) return 1;
        if (kind == AnswerKind::Parent) break;
        if (!helpOrList(kind, index, indexPath, field)) {
            platform::printLine("Invalid input, code terminating.");
            platform::waitKey();
            platform::clearScreen();
            return 1;
        }
        field = readAnswer(NextPrompt);
        if (common::trimBlanks(field).empty()) {
            index.close();
            platform::clearScreen();
            return 0;
        }
        if (indexChangedWhileWaiting()) return 1;
    }
    processParent(index, field);
    return afterChain(indexPath, index);
}

} // namespace chain
