// Nuclide name normalisation over arbitrary typed text, under both programs' isomer rules. It may
// change letter case and append blanks, nothing else: the result is the text padded to NameWidth
// (never cut), each character the same letter in some case or the same byte, and a letter that
// follows a letter is lower case unless it is the isomer letter's position. The trimming and case
// helpers are checked against their contracts on the same text.
#include <cstdint>
#include <string>

#include "common/nuclideName.hpp"
#include "decaydata/recordLayouts.hpp"
#include "fuzz/fuzzSupport.hpp"

using fuzzsupport::check;

namespace {

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void checkRule(const std::string &typed, common::IsomerRule rule) {
    std::string name = typed;
    const std::string &result = common::normaliseNuclideName(name, rule);
    check(&result == &name, "the result is not the text changed in place");
    const std::size_t width =
        typed.size() < decaydata::NameWidth ? decaydata::NameWidth : typed.size();
    check(name.size() == width, "normalised name of wrong length");
    for (std::size_t k = 0; k < typed.size(); ++k) {
        if (isLetter(typed[k])) {
            check(isLetter(name[k]) && lowered(name[k]) == lowered(typed[k]),
                  "a letter changed into another character");
        } else {
            check(name[k] == typed[k], "a character that is no letter changed");
        }
    }
    for (std::size_t k = typed.size(); k < name.size(); ++k)
        check(name[k] == ' ', "padding that is not a blank");
    // The first letter of a run is upper case.
    for (std::size_t k = 0; k < typed.size(); ++k) {
        const bool opensRun = isLetter(name[k]) && (k == 0 || !isLetter(name[k - 1]));
        // The isomer rule may lower it again when it is the one letter at the measured end.
        if (opensRun && !(name[k] >= 'A' && name[k] <= 'Z')) {
            const std::size_t measured = rule == common::IsomerRule::SummaryProgram
                                             ? common::trimLeadingBlanks(typed).size()
                                             : common::trimTrailingBlanks(typed).size();
            check(measured == k + 1, "a letter opening a run left lower case");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string typed(fuzzsupport::asText(data, size));
    checkRule(typed, common::IsomerRule::SummaryProgram);
    checkRule(typed, common::IsomerRule::ChainProgram);

    const std::string_view trimmed = common::trimBlanks(typed);
    check(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '),
          "trimBlanks leaves a blank at an end");
    check(typed.find(trimmed) != std::string::npos, "trimBlanks is not a part of the text");
    const std::string upper = common::upperCase(typed);
    const std::string lower = common::lowerCase(typed);
    check(upper.size() == typed.size() && lower.size() == typed.size(), "case changed the length");
    check(common::lowerCase(upper) == lower, "upper then lower case differs from lower case");
    return 0;
}
