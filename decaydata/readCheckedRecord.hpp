// Reading a data record whose numbers will be used. A field holding a number beyond the range of
// a double (1E99999 in a damaged or hand-edited file) would reach the reports as an infinity; such
// a record is refused like one that cannot be read.
#pragma once

#include <string>
#include <string_view>

#include "platform/recordFile.hpp"

namespace decaydata {

enum class DataFileKind { Index, Radiation, Beta };

// Record n of the file; false with a message naming the file, the record and the field when it
// cannot be read or one of its numeric fields holds a number out of range.
bool readCheckedRecord(const platform::RecordFile &file, DataFileKind kind, long long n,
                       std::string_view &record, std::string &message);

} // namespace decaydata
