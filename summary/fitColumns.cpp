// Fitting message texts into screen rows.
#include "summary/fitColumns.hpp"

namespace summary {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

// Byte offset of the character that starts column characters + 1 (text.size() when the text is
// shorter).
std::size_t byteOfColumn(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (isContinuationByte(text[k])) continue;
        if (seen == characters) return k;
        ++seen;
    }
    return text.size();
}

} // namespace

std::string fitColumns(std::string_view text, std::size_t columns) {
    if (byteOfColumn(text, columns) == text.size()) return std::string(text);
    const std::size_t keep = columns > 3 ? columns - 3 : 0;
    return std::string(text.substr(0, byteOfColumn(text, keep))) + "...";
}

std::vector<std::string> wrapColumns(std::string_view text, std::size_t columns,
                                     std::size_t indent) {
    std::vector<std::string> lines;
    if (indent >= columns) indent = 0;
    std::string_view rest = text;
    std::size_t lead = 0; // blanks in front of the current line
    while (!rest.empty() || lines.empty()) {
        const std::size_t room = columns - lead;
        std::size_t take = byteOfColumn(rest, room);
        if (take < rest.size()) {
            // Break at the last blank that fits, unless the line would then stay empty.
            const std::size_t blank = rest.substr(0, take + 1).find_last_of(' ');
            if (blank != std::string_view::npos && blank > 0) take = blank;
        }
        std::string line(lead, ' ');
        line += rest.substr(0, take);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(line);
        rest.remove_prefix(take);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        lead = indent;
    }
    return lines;
}

} // namespace summary
