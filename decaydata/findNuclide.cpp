#include "decaydata/findNuclide.hpp"

#include <cstdint>

#include "common/numberField.hpp"
#include "decaydata/recordLayouts.hpp"

namespace decaydata {

namespace {

std::string_view trimLeft(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

std::string_view trimRight(std::string_view s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

} // namespace

bool readIndexRange(const platform::RecordFile &index, IndexRange &range, std::string &message) {
    range = {};
    std::string_view header;
    if (!index.read(1, header, message)) return false;
    const std::int64_t first =
        common::wholeNumberValue(fieldText(header, IndexHeader::FirstRecord));
    const std::int64_t last = common::wholeNumberValue(fieldText(header, IndexHeader::LastRecord));
    range = {first, last};
    if (first > last) return true; // an empty range: nothing to search
    const long long count = index.recordCount();
    if (first < 2 || last > count) {
        message = "The header of " + index.path() + " gives nuclide records " +
                  std::to_string(first) + " to " + std::to_string(last) +
                  ", but they must lie within records 2 to " + std::to_string(count) + ".";
        range = {};
        return false;
    }
    return true;
}

IndexOrder firstRecordOutOfOrder(const platform::RecordFile &index) {
    IndexOrder order;
    IndexRange range;
    std::string message;
    if (!readIndexRange(index, range, message)) return order;
    std::string previous;
    long long previousRecord = 0;
    for (long long n = range.first; n <= range.last; ++n) {
        std::string_view record;
        if (!index.read(n, record, message)) continue; // compared with the last readable one
        const std::string_view name = fieldText(record, IndexField::Name);
        if (previousRecord != 0 && name.compare(previous) < 0) {
            order.record = n;
            order.name = trimRight(trimLeft(name));
            order.previous = previousRecord;
            order.previousName = trimRight(trimLeft(previous));
            return order;
        }
        previous = name;
        previousRecord = n;
    }
    return order;
}

common::StartupMessage indexOrderScreen(const platform::RecordFile &index,
                                        const IndexOrder &order) {
    return {false,
            {" Record " + std::to_string(order.record) + " of " + index.path() + " (" +
                 order.name + ") is out of order:",
             " its name sorts before " + order.previousName + " of record " +
                 std::to_string(order.previous) + ".",
             " The nuclide records must be sorted by name.", " Press any key to exit."}};
}

long long findNuclide(const platform::RecordFile &index, std::string_view name, NameCompare how,
                      std::string &message) {
    message.clear();
    IndexRange range;
    if (!readIndexRange(index, range, message)) return 0;

    const std::string_view sought =
        how == NameCompare::BothTrimmed ? trimRight(trimLeft(name)) : name;
    long long lo = range.first;
    long long hi = range.last;
    // Every pass either returns or narrows [lo, hi], so the loop ends after about log2(n) + 1
    // reads. lo >= 2 here, so lo + (hi - lo) / 2 is (lo + hi) / 2 rounded down.
    while (lo <= hi) {
        const long long mid = lo + (hi - lo) / 2;
        std::string_view record;
        if (!index.read(mid, record, message)) return 0;
        std::string_view stored = fieldText(record, IndexField::Name);
        if (how == NameCompare::BothTrimmed) {
            stored = trimRight(trimLeft(stored));
        } else if (how == NameCompare::RecordLeftTrimmed) {
            stored = trimLeft(stored);
        }
        // std::string_view compares bytes as unsigned characters, a prefix first.
        const int order = stored.compare(sought);
        if (order < 0) {
            lo = mid + 1;
        } else if (order > 0) {
            hi = mid - 1;
        } else {
            return mid;
        }
    }
    return 0;
}

} // namespace decaydata
