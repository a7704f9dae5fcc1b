// Nuclide lookup in the index file: a binary search on the 7-character name field over the record
// range given by the header record.
#pragma once

#include <string>
#include <string_view>

#include "common/configuration.hpp"
#include "platform/recordFile.hpp"

namespace decaydata {

// How the two names are prepared before they are compared (byte by byte, a prefix first):
enum class NameCompare {
    AsStored,         // summary program: the 7 stored characters against the name as passed
    BothTrimmed,      // extractor: blanks removed at both ends of both names
    RecordLeftTrimmed // chain program: leading blanks removed from the stored name only
};

struct IndexRange {
    long long first = 0;
    long long last = 0;
};

// First and last nuclide record numbers from record 1. On a damaged header (unreadable record 1,
// numbers outside the file) returns false and a message naming the file.
bool readIndexRange(const platform::RecordFile &index, IndexRange &range, std::string &message);

// The binary search of findNuclide needs the nuclide records sorted by their 7-character name
// field, byte by byte. The first record whose name sorts before the name of the record before it;
// record 0 when the records are in order, or when the header or a record cannot be read (the
// readers report those where they meet them).
struct IndexOrder {
    long long record = 0;
    std::string name;         // the record's name field, trimmed
    long long previous = 0;   // the record before it that it sorts before
    std::string previousName; // that record's name field, trimmed
};
IndexOrder firstRecordOutOfOrder(const platform::RecordFile &index);

// The start-up error screen of an index whose records are out of order.
common::StartupMessage indexOrderScreen(const platform::RecordFile &index,
                                        const IndexOrder &order);

// Record number of the nuclide, or 0 when it is not in the file (or the file is damaged; then
// message says why, otherwise it is left empty).
long long findNuclide(const platform::RecordFile &index, std::string_view name, NameCompare how,
                      std::string &message);

} // namespace decaydata
