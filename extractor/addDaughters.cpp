// Daughter inclusion for the extractor.
#include "extractor/addDaughters.hpp"

#include <algorithm>

#include "chainbuild/chainTables.hpp"
#include "common/nuclideName.hpp"
#include "decaydata/dataFiles.hpp"
#include "extractor/chainNames.hpp"
#include "platform/console.hpp"

namespace extractor {

namespace {

// Names per printed row; the names are 7-character blank-padded texts, so a name and its blank
// take eight columns and nine take 72.
constexpr std::size_t NamesPerLine = 9;

// The spontaneous-fission pseudo-member is named "Sf" padded with blanks, so a prefix test catches
// it whatever padding follows.
bool isFissionMember(const std::string &name) {
    return name.starts_with("Sf");
}

// Puts the separator only between names, with the blanks of each name trimmed: {"U-238  ", "Th-234
// "} with ", " gives "U-238, Th-234".
std::string joinedTrimmed(const std::vector<std::string> &names, std::string_view separator) {
    std::string text;
    for (const std::string &name : names) {
        if (!text.empty()) text += separator;
        text += common::trimBlanks(name);
    }
    return text;
}

// The key wait holds the refusal on screen until it has been read, before the caller goes back to
// the list.
void refuse(const std::vector<std::string> &lines) {
    for (const std::string &line : lines)
        platform::printLine(line);
    platform::printLine("Press any key to return to the list.");
    platform::waitKey();
}

} // namespace

void appendUnique(std::vector<std::string> &list, const std::string &name) {
    // A linear search keeps the order of first appearance.
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

void printExtractionList(const std::vector<std::string> &names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        platform::print(names[i] + " ");
        // With 20 names, rows end after the 9th and the 18th, and the endLine after the loop
        // closes the row with the 19th and 20th.
        if ((i + 1) % NamesPerLine == 0) platform::endLine();
    }
    platform::endLine();
}

bool addDaughters(const std::vector<std::string> &requestList,
                  std::vector<std::string> &extractionList) {
    // Clearing first keeps names left from an earlier call from being taken as already listed by
    // appendUnique.
    extractionList.clear();
    std::vector<std::string> tooLong;
    std::vector<std::string> unreadable;
    // Picks whose chains put names beyond the limit.
    std::vector<std::string> overflowing;
    // Every pick is examined even after a problem, so that one message can name all too-long
    // chains and damaged records together.
    for (const std::string &pick : requestList) {
        const ChainNames chain = chainMemberNames(decaydata::dataFiles().index, pick);
        if (chain.status == ChainStatus::TooLong) tooLong.push_back(pick);
        if (chain.status == ChainStatus::Damaged) unreadable.push_back(chain.message);
        // A NotInIndex pick falls through here without any message.
        if (chain.status != ChainStatus::Built) continue;
        for (const std::string &member : chain.names) {
            if (isFissionMember(member)) continue;
            appendUnique(extractionList, member);
            // The back() comparison records a pick only once while its own members keep the list
            // past the limit.
            if (extractionList.size() > MaxExtractionNames &&
                (overflowing.empty() || overflowing.back() != pick))
                overflowing.push_back(pick);
        }
    }
    // Chain problems refuse the extraction before the size is checked; the too-long picks share
    // one sentence, and each damaged record gets its own line.
    if (!tooLong.empty() || !unreadable.empty()) {
        std::vector<std::string> lines;
        if (!tooLong.empty())
            lines.push_back("Extraction refused: the decay chain of " +
                            joinedTrimmed(tooLong, ", ") + " needs more than " +
                            std::to_string(chainbuild::MaxChainPositions) + " positions.");
        for (const std::string &message : unreadable)
            lines.push_back("Extraction refused: " + message);
        extractionList.clear();
        refuse(lines);
        return false;
    }
    // For 402 names, the message gives 402 and 400 and names the recorded picks, separated by
    // blanks.
    if (extractionList.size() > MaxExtractionNames) {
        const std::size_t total = extractionList.size();
        extractionList.clear();
        refuse({"Extraction refused: " + std::to_string(total) +
                    " names with the daughters; one extraction holds " +
                    std::to_string(MaxExtractionNames) + ".",
                "Names beyond the " + std::to_string(MaxExtractionNames) +
                    "th come from the chains of: " + joinedTrimmed(overflowing, " ")});
        return false;
    }
    platform::printLine("Data extracted for:");
    printExtractionList(extractionList);
    return true;
}

} // namespace extractor
