// The half-life of an index record as a person reads it: a value of at most 8 characters and one
// of the time unit codes of the programs ("ys" ... "ms", "s", "m", "h", "d", "y", "ky" ... "yy").
#pragma once

#include <string>

namespace decaybuild {

struct HalfLifeText {
    std::string value; // 8 characters, right-justified, e.g. "  14.262"
    std::string unit;  // 2 characters, e.g. "d "
};

// The largest unit in which the half-life is at least 1 (so the value lies between 1 and 1000,
// since no unit is more than 1000 times the next smaller one), and as many significant digits as
// fit in 8 characters, trailing zeros dropped. Below 1 ys the unit is ys and above 1000 yy it is
// yy, with the value in exponent form where needed. half_life_s must be positive and finite.
HalfLifeText halfLifeText(double halfLife_s);

} // namespace decaybuild
