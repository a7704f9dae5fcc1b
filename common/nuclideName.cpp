// Nuclide name normalisation and the small text helpers it shares with its callers.
#include "common/nuclideName.hpp"

namespace common {

namespace {

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool isLetter(char c) {
    return isUpper(c) || isLower(c);
}
char toUpper(char c) {
    return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
char toLower(char c) {
    return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string &normaliseNuclideName(std::string &name, IsomerRule rule) {
    // Element symbol case: a letter opening a run of letters is upper case, the rest lower case.
    bool afterLetter = false;
    for (char &c : name) {
        const bool letter = isLetter(c);
        if (letter) c = afterLetter ? toLower(c) : toUpper(c);
        afterLetter = letter;
    }

    // Isomer letter: the character at the end of the text as each program measures it. The
    // summary program counts without leading blanks, so with leading or trailing blanks present
    // this lands short of the last letter; that is how its names have always been formed.
    const std::size_t length = rule == IsomerRule::SummaryProgram ? trimLeadingBlanks(name).size()
                                                                  : trimTrailingBlanks(name).size();
    if (length > 0 && isUpper(name[length - 1])) name[length - 1] = toLower(name[length - 1]);

    if (name.size() < NameWidth) name.append(NameWidth - name.size(), ' ');
    return name;
}

std::string_view trimLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view trimTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view trimBlanks(std::string_view text) {
    return trimTrailingBlanks(trimLeadingBlanks(text));
}

std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char &c : result)
        c = toUpper(c);
    return result;
}

std::string lowerCase(std::string_view text) {
    std::string result(text);
    for (char &c : result)
        c = toLower(c);
    return result;
}

} // namespace common
