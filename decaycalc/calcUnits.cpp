#include "decaycalc/calcUnits.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "common/numberField.hpp"

namespace decaycalc {

namespace {

struct UnitFactor {
    std::string_view unit;
    AmountKind kind;
    double factor; // to Bq, g or atoms
};

constexpr std::array<UnitFactor, 16> AmountUnits{{
    {"Bq", AmountKind::Activity, 1.0},
    {"kBq", AmountKind::Activity, 1e3},
    {"MBq", AmountKind::Activity, 1e6},
    {"GBq", AmountKind::Activity, 1e9},
    {"TBq", AmountKind::Activity, 1e12},
    {"Ci", AmountKind::Activity, BecquerelsPerCurie},
    {"mCi", AmountKind::Activity, BecquerelsPerCurie * 1e-3},
    {"uCi", AmountKind::Activity, BecquerelsPerCurie * 1e-6},
    {"\xC2\xB5" "Ci", AmountKind::Activity, BecquerelsPerCurie * 1e-6},
    {"nCi", AmountKind::Activity, BecquerelsPerCurie * 1e-9},
    {"g", AmountKind::Mass, 1.0},
    {"mg", AmountKind::Mass, 1e-3},
    {"ug", AmountKind::Mass, 1e-6},
    {"ng", AmountKind::Mass, 1e-9},
    {"atoms", AmountKind::Atoms, 1.0},
    {"mol", AmountKind::Atoms, AvogadroConstant},
}};

struct TimeFactor {
    std::string_view unit;
    double seconds;
};

constexpr std::array<TimeFactor, 8> TimeUnits{{
    {"s", 1.0},
    {"m", 60.0},
    {"h", 3600.0},
    {"d", 86400.0},
    {"y", SecondsPerYear},
    {"ky", SecondsPerYear * 1e3},
    {"My", SecondsPerYear * 1e6},
    {"Gy", SecondsPerYear * 1e9},
}};

// The half-life units of the index, exact.
constexpr std::array<TimeFactor, 21> IndexUnits{{
    {"ys", 1e-24}, {"zs", 1e-21}, {"as", 1e-18}, {"fs", 1e-15}, {"ps", 1e-12},
    {"ns", 1e-9},  {"us", 1e-6},  {"ms", 1e-3},  {"s", 1.0},    {"m", 60.0},
    {"h", 3600.0}, {"d", 86400.0}, {"y", SecondsPerYear}, {"ky", SecondsPerYear * 1e3},
    {"my", SecondsPerYear * 1e6}, {"gy", SecondsPerYear * 1e9}, {"ty", SecondsPerYear * 1e12},
    {"py", SecondsPerYear * 1e15}, {"ey", SecondsPerYear * 1e18}, {"zy", SecondsPerYear * 1e21},
    {"yy", SecondsPerYear * 1e24},
}};

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The number at the start of text and the rest (trimmed). A number must start the text.
struct NumberAndUnit {
    ParseStatus status = ParseStatus::Ok;
    double value = 0.0;
    std::string_view unit;
};

NumberAndUnit splitNumber(std::string_view text) {
    NumberAndUnit result;
    text = trimmed(text);
    if (text.empty()) {
        result.status = ParseStatus::NoNumber;
        return result;
    }
    const common::NumberField number = common::readNumber(text);
    if (number.status == common::NumberStatus::NoNumber) {
        result.status = ParseStatus::NoNumber;
        return result;
    }
    result.value = number.value;
    result.unit = trimmed(text.substr(number.position));
    if (number.status == common::NumberStatus::OutOfRange || !std::isfinite(number.value))
        result.status = ParseStatus::NotFinite;
    else if (number.value < 0.0)
        result.status = ParseStatus::Negative;
    return result;
}

} // namespace

ParsedAmount parseAmount(std::string_view text) {
    ParsedAmount parsed;
    const NumberAndUnit n = splitNumber(text);
    parsed.status = n.status;
    if (n.status != ParseStatus::Ok) return parsed;
    for (const UnitFactor &u : AmountUnits)
        if (u.unit == n.unit) {
            parsed.amount = {u.kind, n.value * u.factor};
            if (!std::isfinite(parsed.amount.value)) parsed.status = ParseStatus::NotFinite;
            return parsed;
        }
    parsed.status = ParseStatus::BadUnit;
    return parsed;
}

double secondsPerTimeUnit(std::string_view unit) {
    for (const TimeFactor &u : TimeUnits)
        if (u.unit == unit) return u.seconds;
    return 0.0;
}

double secondsPerIndexUnit(std::string_view unit) {
    unit = trimmed(unit);
    for (const TimeFactor &u : IndexUnits)
        if (u.unit == unit) return u.seconds;
    return 0.0;
}

ParsedTime parseTime(std::string_view text) {
    ParsedTime parsed;
    const NumberAndUnit n = splitNumber(text);
    parsed.status = n.status;
    if (n.status != ParseStatus::Ok) return parsed;
    if (n.unit.empty() && n.value == 0.0) return parsed;
    const double factor = secondsPerTimeUnit(n.unit);
    if (factor == 0.0) {
        parsed.status = ParseStatus::BadUnit;
        return parsed;
    }
    parsed.seconds = n.value * factor;
    if (!std::isfinite(parsed.seconds)) parsed.status = ParseStatus::NotFinite;
    return parsed;
}

ParsedLength parseDistance(std::string_view text) {
    ParsedLength parsed;
    const NumberAndUnit n = splitNumber(text);
    parsed.status = n.status;
    if (n.status != ParseStatus::Ok) return parsed;
    double factor = 0.0;
    if (n.unit.empty() || n.unit == "m") factor = 1.0;
    else if (n.unit == "cm") factor = 0.01;
    else if (n.unit == "mm") factor = 0.001;
    else if (n.unit == "km") factor = 1000.0;
    if (factor == 0.0) parsed.status = ParseStatus::BadUnit;
    parsed.metres = n.value * factor;
    return parsed;
}

ParsedEnergy parseEnergy(std::string_view text) {
    ParsedEnergy parsed;
    const NumberAndUnit n = splitNumber(text);
    parsed.status = n.status;
    if (n.status != ParseStatus::Ok) return parsed;
    double factor = 0.0;
    if (n.unit.empty() || n.unit == "keV") factor = 1.0;
    else if (n.unit == "eV") factor = 1e-3;
    else if (n.unit == "MeV") factor = 1e3;
    if (factor == 0.0) parsed.status = ParseStatus::BadUnit;
    parsed.keV = n.value * factor;
    return parsed;
}

std::string timeText(double seconds) {
    static constexpr std::array<TimeFactor, 6> Shown{{
        {"y", SecondsPerYear}, {"d", 86400.0}, {"h", 3600.0}, {"m", 60.0}, {"s", 1.0}, {"s", 0.0}}};
    for (const TimeFactor &u : Shown) {
        if (u.seconds == 0.0 || seconds >= u.seconds) {
            const double value = u.seconds == 0.0 ? seconds : seconds / u.seconds;
            char text[48];
            std::snprintf(text, sizeof text, "%.6g %s", value, std::string(u.unit).c_str());
            return text;
        }
    }
    return "0 s";
}

} // namespace decaycalc
