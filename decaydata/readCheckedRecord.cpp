#include "decaydata/readCheckedRecord.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "common/numberField.hpp"
#include "common/plainNumber.hpp"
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
    common::PlainNumber type{}, yield{}, energy{};
    if (common::readPlainNumber(values.typeField, type) &&
        common::readPlainNumber(fieldText(record, RadiationField::Yield), yield) &&
        common::readPlainNumber(values.energyField, energy)) {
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
        if (!checkedValues(radiation, DataFileKind::Radiation, n, record, v, message)) return false;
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
