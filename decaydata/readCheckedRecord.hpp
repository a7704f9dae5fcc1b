// Reading a data record whose numbers will be used. A field holding a number beyond the range of
// a double (1E99999 in a damaged or hand-edited file) would reach the reports as an infinity; such
// a record is refused like one that cannot be read. So is a record holding a finite number no sound
// data set holds (a branching fraction of 5, an energy of 1E308 MeV, a half-life of 1E300 years):
// the sums, products and exponentials of the programs would overflow or make no sense.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/recordFile.hpp"

namespace decaydata {

enum class DataFileKind { Index, Radiation, Beta };

// Record n of the file; false with a message naming the file, the record and the field when it
// cannot be read, one of its numeric fields holds a number out of range, or a value lies outside
// its plausible range: branching fractions 0 to 1 each and summing to at most 1 (give or take
// rounding), energies 0 to 10000 MeV (per decay in the index, per line in the radiation file),
// yields -10000 to 10000 per 100 decays (negative ones are skipped), atomic masses 0 to 1000 g/mol,
// half-lives of at most 1E40 s.
bool readCheckedRecord(const platform::RecordFile &file, DataFileKind kind, long long n,
                       std::string_view &record, std::string &message);

// One radiation record's values, each field read once.
struct RadiationValues {
    std::int64_t code = 0; // type code, rounded as record numbers are
    double yield = 0.0;    // [per 100 decays]
    double energy_MeV = 0.0;
    int energyDigits = 1;       // significantDigits of the energy field
    std::string_view typeField; // the fields' texts, views into the file's copy in memory
    std::string_view energyField;
};

// readCheckedRecord of radiation record n with its values, for readers of many records: each
// field is read once (a field of the usual form, blanks, a number and blanks, in one pass).
bool readRadiationRecord(const platform::RecordFile &radiation, long long n,
                         RadiationValues &values, std::string &message);

// Significant digits of the number at the start of a field: the digits of its mantissa from the
// first non-zero one on (trailing zeros count); 1 for a zero.
int significantDigits(std::string_view field) noexcept;

} // namespace decaydata
