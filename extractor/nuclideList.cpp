// The nuclide list shown for selection and the request list read from it.
#include "extractor/nuclideList.hpp"

#include "common/nuclideName.hpp"
#include "common/numberField.hpp"
#include "common/numberMask.hpp"
#include "decaydata/findNuclide.hpp"
#include "decaydata/indexRecord.hpp"
#include "platform/console.hpp"

namespace extractor {

namespace {

// printRequestList ends the screen line after every ninth name, so 18 names fill two full lines.
constexpr std::size_t NamesPerLine = 9;

// The result is always exactly width characters, cut or padded with blanks; an entry "Cs-137
// ..." with width 7 gives "Cs-137 ", which is the stored name field.
std::string fixedField(std::string_view text, std::size_t width) {
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    return field;
}

} // namespace

bool loadNuclideList(const platform::RecordFile &index, std::vector<std::string> &list,
                     std::string &message) {
    list.clear();
    decaydata::IndexRange range;
    if (!decaydata::readIndexRange(index, range, message)) return false;
    // A last record below 2 leaves no position 1, so the empty list is a valid result and not an
    // error.
    if (range.last < 2) return true;
    // Record r goes to [r - 2]; with first 5 and last 10 the list has 9 entries, [0] to [2] stay
    // empty and records 5 to 10 fill [3] to [8].
    list.assign(static_cast<std::size_t>(range.last - 1), std::string());
    for (long long r = range.first; r <= range.last; ++r) {
        std::string_view record;
        if (!index.read(r, record, message)) {
            // Clearing on a failed read keeps a half-filled list from reaching the caller.
            list.clear();
            return false;
        }
        const decaydata::IndexRecord nuclide = decaydata::parseIndexRecord(record);
        list[static_cast<std::size_t>(r - 2)] = nuclide.name + "   " + nuclide.decayModes + "   " +
                                                nuclide.halfLifeValue + nuclide.halfLifeUnit;
    }
    return true;
}

std::vector<std::string> parseSelection(std::string_view result,
                                        const std::vector<std::string> &list) {
    std::vector<std::string> picks;
    std::size_t pos = 0;
    while (pos < result.size()) {
        const std::size_t zero = result.find('\0', pos);
        // The number is read from its text up to and including the code 0 that ends it.
        const std::string_view text = zero == std::string_view::npos
                                          ? result.substr(pos)
                                          : result.substr(pos, zero - pos + 1);
        // Past the code 0, or to the end when the last number has no terminator.
        pos = zero == std::string_view::npos ? result.size() : zero + 1;
        const std::int64_t number = common::wholeNumberValue(text);
        // Positions count from 1; with 3 entries, "2", "0" and "9" give only entry [1], and 0 and
        // 9 are skipped. The unsigned cast is made only after number is known to be at least 1.
        if (number < 1 || static_cast<std::uint64_t>(number) > list.size()) continue;
        picks.push_back(
            fixedField(list[static_cast<std::size_t>(number - 1)], decaydata::NameWidth));
    }
    return picks;
}

void printRequestList(const std::vector<std::string> &requestList) {
    platform::printLine("List of user's request:");
    for (std::size_t i = 0; i < requestList.size(); ++i) {
        platform::print(requestList[i] + " ");
        if ((i + 1) % NamesPerLine == 0) platform::endLine();
    }
    // The trailing blank and line end come after the loop even when the ninth name has just ended
    // a line.
    platform::print(" ");
    platform::endLine();
    platform::printLine("Number = " + common::formatPlain(static_cast<double>(requestList.size())));
    platform::printLine(std::string(10, '-'));
}

} // namespace extractor
