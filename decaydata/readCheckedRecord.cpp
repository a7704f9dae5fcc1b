#include "decaydata/readCheckedRecord.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <span>

#include "common/numberField.hpp"
#include "common/timest.hpp"
#include "decaydata/recordLayouts.hpp"

namespace decaydata {

namespace {

// The fields read as numbers; names, units and decay modes are texts.
constexpr std::array IndexNumbers{
    IndexField::HalfLifeValue,  IndexField::RadiationPointer, IndexField::RadiationCount,
    IndexField::BetaPointer,    IndexField::BetaCount,        IndexField::Daughter1,
    IndexField::Branch1,        IndexField::Daughter2,        IndexField::Branch2,
    IndexField::Daughter3,      IndexField::Branch3,          IndexField::AlphaEnergy,
    IndexField::ElectronEnergy, IndexField::PhotonEnergy,     IndexField::Count1,
    IndexField::PhotonListSize, IndexField::Count3,           IndexField::Count4,
    IndexField::Count5,         IndexField::Count6,           IndexField::AtomicMass};
constexpr std::array RadiationNumbers{RadiationField::Type, RadiationField::Yield,
                                      RadiationField::Energy};
constexpr std::array BetaNumbers{BetaField::Value};

std::span<const FieldSpec> numericFields(DataFileKind kind) {
    switch (kind) {
    case DataFileKind::Index:
        return IndexNumbers;
    case DataFileKind::Radiation:
        return RadiationNumbers;
    case DataFileKind::Beta:
        return BetaNumbers;
    }
    return {};
}

// The values a sound data set can hold, per field. Wider than any evaluated library needs (the
// largest single yield in ENDF/B-VII.1 is 27 conversion electrons per decay, in Hf-177m), narrow
// enough that no sum or product of the programs overflows.
struct PlausibleRange {
    FieldSpec field;
    double low;
    double high;
    std::string_view what; // the range in words, for the message
};

constexpr double MaxEnergy = 1e4;     // [MeV], per line and per decay
constexpr double MaxYield = 1e4;      // [per 100 decays]: 100 per decay
constexpr double MaxAtomicMass = 1e3; // [g/mol]
// [s]: 1E40 s, give or take the rounding of the 8-character half-life text (4 digits)
constexpr double MaxHalfLife = 1e40 * (1.0 + 1e-3);
constexpr double BranchSumTolerance = 1e-3; // rounding of three fractions to 5 digits

constexpr std::array IndexRanges{
    PlausibleRange{IndexField::Branch1, 0.0, 1.0, "0 to 1"},
    PlausibleRange{IndexField::Branch2, 0.0, 1.0, "0 to 1"},
    PlausibleRange{IndexField::Branch3, 0.0, 1.0, "0 to 1"},
    PlausibleRange{IndexField::AlphaEnergy, 0.0, MaxEnergy, "0 to 10000 MeV"},
    PlausibleRange{IndexField::ElectronEnergy, 0.0, MaxEnergy, "0 to 10000 MeV"},
    PlausibleRange{IndexField::PhotonEnergy, 0.0, MaxEnergy, "0 to 10000 MeV"},
    PlausibleRange{IndexField::AtomicMass, 0.0, MaxAtomicMass, "0 to 1000 g/mol"}};
constexpr std::array RadiationRanges{
    // A negative yield of ordinary size is skipped by the readers, as it always has been.
    PlausibleRange{RadiationField::Yield, -MaxYield, MaxYield, "-10000 to 10000 per 100 decays"},
    PlausibleRange{RadiationField::Energy, 0.0, MaxEnergy, "0 to 10000 MeV"}};

std::span<const PlausibleRange> plausibleRanges(DataFileKind kind) {
    switch (kind) {
    case DataFileKind::Index:
        return IndexRanges;
    case DataFileKind::Radiation:
        return RadiationRanges;
    case DataFileKind::Beta:
        return {};
    }
    return {};
}

std::string recordText(const platform::RecordFile &file, long long n) {
    return "Record " + std::to_string(n) + " of " + file.path();
}

std::string columnsText(FieldSpec f) {
    return "(columns " + std::to_string(f.column) + "-" + std::to_string(f.column + f.width - 1) +
           ")";
}

// The field's value is not given back in the message: a damaged number may be anything.
std::string implausibleMessage(const platform::RecordFile &file, long long n, FieldSpec f,
                               std::string_view what) {
    return recordText(file, n) + " holds an impossible value in its " + std::string(f.name) +
           " field " + columnsText(f) + ": it must lie within " + std::string(what) + ".";
}

// The index record's values that only make sense together: the branching fractions' sum and the
// half-life in seconds.
bool indexValuesAgree(const platform::RecordFile &file, long long n, std::string_view record,
                      std::string &message) {
    double sum = 0.0;
    for (const FieldSpec &f : IndexField::Branches)
        sum += common::numberValue(fieldText(record, f));
    if (sum > 1.0 + BranchSumTolerance) {
        constexpr FieldSpec first = IndexField::Branches.front();
        constexpr FieldSpec last = IndexField::Branches.back();
        message = recordText(file, n) + " holds branching fractions " +
                  columnsText({"", first.column, last.column + last.width - first.column}) +
                  " that sum to more than 1.";
        return false;
    }
    const double seconds = common::Timest(fieldText(record, IndexField::HalfLifeValue),
                                          fieldText(record, IndexField::HalfLifeUnit))
                               .value;
    if (!std::isfinite(seconds) || std::fabs(seconds) > MaxHalfLife) {
        message = recordText(file, n) + " holds a half-life " +
                  columnsText({"", IndexField::HalfLifeValue.column,
                               IndexField::HalfLifeValue.width + IndexField::HalfLifeUnit.width}) +
                  " beyond 1E+40 s.";
        return false;
    }
    return true;
}

// The record's numeric fields read once each into values (in the order of numericFields(kind)),
// then checked: no number out of range, every value within its plausible range.
bool checkedValues(const platform::RecordFile &file, DataFileKind kind, long long n,
                   std::string_view record, std::span<double> values, std::string &message) {
    const std::span<const FieldSpec> fields = numericFields(kind);
    for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) {
        const common::NumberField number = common::readNumber(fieldText(record, fields[i]));
        if (number.status == common::NumberStatus::OutOfRange) {
            message = recordText(file, n) + " holds a number too large to use in its " +
                      std::string(fields[i].name) + " field " + columnsText(fields[i]) + ".";
            return false;
        }
        values[i] = number.value;
    }
    for (const PlausibleRange &r : plausibleRanges(kind)) {
        std::size_t i = 0;
        while (i < fields.size() && fields[i].column != r.field.column)
            ++i;
        const double value = i < values.size() ? values[i] : 0.0;
        if (value >= r.low && value <= r.high) continue;
        message = implausibleMessage(file, n, r.field, r.what);
        return false;
    }
    return true;
}

// A number field of the usual form: blanks, an optional sign, digits with an optional point, an
// optional exponent of up to three digits, then blanks to the field's end, with at most 15
// significant digits and a power of ten within 1E+-22. Such a field is read in one pass, with
// its significant digits; its value is readNumber's, the same whole number divided or multiplied
// once by the same exact power of ten. Any other field is left to readNumber (false).
struct PlainNumber {
    double value;
    int digits; // as significantDigits counts them
};

constexpr std::array<double, 23> ExactPowersOfTen{
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

#if defined(__SIZEOF_INT128__)
__extension__ using Bytes16 = unsigned __int128;

// Per byte of x, 0x80 where the byte is zero (exact: no carry crosses bytes).
constexpr std::uint64_t zeroBytes(std::uint64_t x) {
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((x & Low7) + Low7) | x | Low7);
}

// Per byte of x, 0x80 where the byte is no digit '0' to '9'.
constexpr std::uint64_t nonDigitBytes(std::uint64_t x) {
    const std::uint64_t t = x ^ 0x3030303030303030ULL; // digits become 0 to 9
    return (((t & 0x7F7F7F7F7F7F7F7FULL) + 0x7676767676767676ULL) | t) & 0x8080808080808080ULL;
}

// The 0x80 bits of a byte mask as 8 bits, byte 0 in bit 0.
constexpr unsigned maskBits(std::uint64_t mask) {
    return static_cast<unsigned>(((mask >> 7) * 0x0102040810204080ULL) >> 56);
}

// Eight digit characters, the first the most significant, as a whole number.
constexpr std::uint32_t eightDigits(std::uint64_t text) {
    std::uint64_t v = text - 0x3030303030303030ULL;
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFULL) * 0x000F424000000064ULL) +
         (((v >> 16) & 0x000000FF000000FFULL) * 0x0000271000000001ULL)) >>
        32;
    return static_cast<std::uint32_t>(v);
}

// The form the data sets write: blanks, then digits with at most one point, right-aligned in a
// field of up to 16 characters. All 16 characters are looked at together (no branch per
// character, whose mispredictions took most of the time of reading a record), the digits
// converted eight at a time. False for any other field, and for one of 2 to 7 characters.
bool alignedDecimal(std::string_view field, PlainNumber &number) {
    const std::size_t n = field.size();
    if (n == 1) { // a type code
        const char c = field[0];
        if (c < '0' || c > '9') return false;
        number = {static_cast<double>(c - '0'), 1};
        return true;
    }
    if (n < 8 || n > 16 || std::endian::native != std::endian::little) return false;
    // The field's bytes in two loads that overlap (where they agree), then moved up so that the
    // field ends at byte 15, blanks below it.
    std::uint64_t head = 0, tail = 0;
    std::memcpy(&head, field.data(), 8);
    std::memcpy(&tail, field.data() + n - 8, 8);
    const auto shift = static_cast<unsigned>(8 * (16 - n));
    Bytes16 bytes = ((Bytes16{tail} << (8 * (n - 8))) | head) << shift;
    bytes |= ((Bytes16{1} << shift) - 1) & ((Bytes16{0x2020202020202020ULL} << 64) | 0x2020202020202020ULL);
    const std::uint64_t half[2] = {static_cast<std::uint64_t>(bytes),
                                   static_cast<std::uint64_t>(bytes >> 64)};
    unsigned spaces = 0, points = 0, others = 0;
    std::uint64_t zeros[2]; // the halves with their blanks made zeros
    for (int h = 0; h < 2; ++h) {
        const std::uint64_t space = zeroBytes(half[h] ^ 0x2020202020202020ULL);
        zeros[h] = half[h] | (space >> 7) * 0x10; // ' ' (0x20) | 0x10 is '0' (0x30)
        const std::uint64_t point = zeroBytes(half[h] ^ 0x2E2E2E2E2E2E2E2EULL);
        const std::uint64_t other = nonDigitBytes(half[h]) & ~(space | point);
        spaces |= maskBits(space) << (8 * h);
        points |= maskBits(point) << (8 * h);
        others |= maskBits(other) << (8 * h);
    }
    // Blanks only before the number, a point at most once, and a digit at least.
    if (others != 0 || (spaces & (spaces + 1)) != 0 || (points & (points - 1)) != 0 ||
        (spaces | points) == 0xFFFF)
        return false;
    // Blanks become zeros; the digits before the point move up one place over it.
    Bytes16 digits = (Bytes16{zeros[1]} << 64) | zeros[0];
    int fraction = 0;
    if (points != 0) {
        const int p = std::countr_zero(points);
        fraction = 15 - p;
        const Bytes16 below = (Bytes16{1} << (8 * p)) - 1;
        digits = ((digits & below) << 8) | (digits & ~(below | (Bytes16{0xFF} << (8 * p)))) | '0';
    }
    const auto first = static_cast<std::uint64_t>(digits);
    const auto last = static_cast<std::uint64_t>(digits >> 64);
    // Significant digits: from the first that is not '0' on.
    const Bytes16 notZero = digits ^ ((Bytes16{0x3030303030303030ULL} << 64) | 0x3030303030303030ULL);
    const int leading = notZero == 0 ? 16
                        : static_cast<std::uint64_t>(notZero) != 0
                            ? std::countr_zero(static_cast<std::uint64_t>(notZero)) / 8
                            : 8 + std::countr_zero(static_cast<std::uint64_t>(notZero >> 64)) / 8;
    const int significant = 16 - leading;
    if (significant > 15) return false;
    const std::uint64_t mantissa = std::uint64_t{eightDigits(first)} * 100000000U + eightDigits(last);
    const auto m = static_cast<double>(mantissa);
    const double value = fraction == 0 ? m : m / ExactPowersOfTen[static_cast<std::size_t>(fraction)];
    number = {value, significant == 0 ? 1 : significant};
    return true;
}
#else
bool alignedDecimal(std::string_view, PlainNumber &) {
    return false;
}
#endif

bool plainNumber(std::string_view field, PlainNumber &number) {
    if (alignedDecimal(field, number)) return true;
    const std::size_t n = field.size();
    std::size_t i = 0;
    while (i < n && field[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        ++i;
    }
    std::uint64_t mantissa = 0; // meaningful while significant <= 15
    int significant = 0, digits = 0, fraction = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char c = field[i];
        if (c >= '0' && c <= '9') {
            if (mantissa != 0 || c != '0') ++significant;
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
            ++digits;
            if (point) ++fraction;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0 || significant > 15) return false;
    int exponent = 0;
    if (i < n && (field[i] == 'E' || field[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (field[i] == '+' || field[i] == '-')) {
            negativeExponent = field[i] == '-';
            ++i;
        }
        int exponentDigits = 0;
        for (; i < n && field[i] >= '0' && field[i] <= '9'; ++i) {
            if (++exponentDigits > 3) return false;
            exponent = exponent * 10 + (field[i] - '0');
        }
        if (exponentDigits == 0) return false;
        if (negativeExponent) exponent = -exponent;
    }
    while (i < n && field[i] == ' ')
        ++i;
    const int power = exponent - fraction;
    if (i != n || power < -22 || power > 22) return false;
    const auto m = static_cast<double>(mantissa);
    const double scale = ExactPowersOfTen[static_cast<std::size_t>(power < 0 ? -power : power)];
    const double magnitude = power < 0 ? m / scale : m * scale;
    number = {negative ? -magnitude : magnitude, significant == 0 ? 1 : significant};
    return true;
}

} // namespace

int significantDigits(std::string_view field) noexcept {
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t' || field[i] == '\n'))
        ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    int digits = 0;
    bool leading = true;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '.') continue;
        if (c < '0' || c > '9') break;
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    return digits == 0 ? 1 : digits;
}


bool readCheckedRecord(const platform::RecordFile &file, DataFileKind kind, long long n,
                       std::string_view &record, std::string &message) {
    if (!file.read(n, record, message)) return false;
    std::array<double, IndexNumbers.size()> values{};
    if (!checkedValues(file, kind, n, record, values, message)) return false;
    return kind != DataFileKind::Index || indexValuesAgree(file, n, record, message);
}

bool readRadiationRecord(const platform::RecordFile &radiation, long long n,
                         RadiationValues &values, std::string &message) {
    std::string_view record;
    if (!radiation.read(n, record, message)) return false;
    values.typeField = fieldText(record, RadiationField::Type);
    values.energyField = fieldText(record, RadiationField::Energy);
    std::array<double, RadiationNumbers.size()> v{};
    PlainNumber type{}, yield{}, energy{};
    if (plainNumber(values.typeField, type) &&
        plainNumber(fieldText(record, RadiationField::Yield), yield) &&
        plainNumber(values.energyField, energy)) {
        // No number out of range: only the plausible ranges are left to check, in their order.
        static_assert(RadiationRanges.size() == 2 &&
                      RadiationRanges[0].field.column == RadiationNumbers[1].column &&
                      RadiationRanges[1].field.column == RadiationNumbers[2].column);
        v = {type.value, yield.value, energy.value};
        for (std::size_t k = 0; k < RadiationRanges.size(); ++k) {
            const PlausibleRange &r = RadiationRanges[k];
            const double value = v[k + 1];
            if (value >= r.low && value <= r.high) continue;
            message = implausibleMessage(radiation, n, r.field, r.what);
            return false;
        }
        values.energyDigits = energy.digits;
    } else {
        if (!checkedValues(radiation, DataFileKind::Radiation, n, record, v, message))
            return false;
        values.energyDigits = significantDigits(values.energyField);
    }
    // Whole numbers as wholeNumberValue rounds them: halves away from zero, within +-2^53.
    constexpr double Limit = 9007199254740992.0;
    values.code = static_cast<std::int64_t>(std::clamp(std::round(v[0]), -Limit, Limit));
    values.yield = v[1];
    values.energy_MeV = v[2];
    return true;
}

} // namespace decaydata
