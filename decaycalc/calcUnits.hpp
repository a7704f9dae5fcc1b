// Quantities the calculator reads from its command line and form: amounts of a nuclide, times,
// distances and photon energies, each a number with a unit. The unit factors are exact: 60 s a
// minute, 3600 s an hour, 86,400 s a day, 365.2425 days a year (the year of the index), powers of
// ten for the prefixed units; the curie is 3.7E10 Bq by definition and the Avogadro constant
// 6.02214076E23 per mole (SI, exact since 2019).
#pragma once

#include <string>
#include <string_view>

namespace decaycalc {

inline constexpr double SecondsPerYear = 365.2425 * 86400.0; // 31,556,952 s
inline constexpr double BecquerelsPerCurie = 3.7e10;
inline constexpr double AvogadroConstant = 6.02214076e23; // [per mol]

enum class AmountKind { Activity, Mass, Atoms };

struct Amount {
    AmountKind kind = AmountKind::Activity;
    double value = 0.0; // [Bq], [g] or [atoms] after conversion (mol becomes atoms)
};

enum class ParseStatus { Ok, NoNumber, BadUnit, Negative, NotFinite };

struct ParsedAmount {
    ParseStatus status = ParseStatus::Ok;
    Amount amount;
};

// "2GBq", "1 mCi", "5e20atoms", "0.1mol": a number followed by one of Bq kBq MBq GBq TBq Ci mCi
// uCi nCi g mg ug ng atoms mol (case as written; "µ" may stand for "u").
ParsedAmount parseAmount(std::string_view text);

struct ParsedTime {
    ParseStatus status = ParseStatus::Ok;
    double seconds = 0.0;
};

// "30d", "1e10y", "2.5 h": a number followed by s m h d y ky My Gy (m is the minute). A bare 0 is
// 0 s; any other number needs its unit.
ParsedTime parseTime(std::string_view text);

// Seconds of a time unit of the command line, 0 when it is none.
double secondsPerTimeUnit(std::string_view unit);

// Seconds of a half-life unit of the index ("ys" .. "yy", the one-letter units with or without
// their trailing blank; "my" and "gy" are 1E6 and 1E9 years), exact; 0 for an unknown unit.
double secondsPerIndexUnit(std::string_view unit);

// "2", "2m", "50cm", "500 mm": a distance in metres (a bare number is metres).
struct ParsedLength {
    ParseStatus status = ParseStatus::Ok;
    double metres = 0.0;
};
ParsedLength parseDistance(std::string_view text);

// "20", "20keV", "0.01MeV": a photon energy in keV (a bare number is keV).
struct ParsedEnergy {
    ParseStatus status = ParseStatus::Ok;
    double keV = 0.0;
};
ParsedEnergy parseEnergy(std::string_view text);

// A time for people: "1.000E+03 s" style numbers in the largest unit not above the value.
std::string timeText(double seconds);

// The units the messages list.
inline constexpr std::string_view AmountUnitList = "Bq kBq MBq GBq TBq Ci mCi uCi nCi g mg ug ng atoms mol";
inline constexpr std::string_view TimeUnitList = "s m h d y ky My Gy";

} // namespace decaycalc
