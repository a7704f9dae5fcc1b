// The half-life of an index record as a person reads it: a value of at most 8 characters and one
// of the time unit codes of the programs ("ys" ... "ms", "s", "m", "h", "d", "y", "ky" ... "yy").
#pragma once

#include <string>

namespace decaybuild {

struct HalfLifeText {
    std::string value; // 8 characters, right-justified, e.g. "  14.262"
    std::string unit;  // 2 characters, e.g. "d "
};

// The half-life in the largest unit in which it is at least 1 (so the value lies between 1 and
// 1000, since no unit is more than 1000 times the next smaller one), below 1 ys in ys and above
// 1000 yy in yy. The value has the fewest significant digits, four at least, that give the
// half-life back (through the programs' unit factors) within a tenth of its uncertainty
// uncertainty_s, or within 1E-5 of it when no uncertainty is given (0): an evaluation's seconds
// made with years of 365.25 days read back in the index's years of 365.2425 days then keep the
// digits the evaluator gave (Sr-90: 28.79 y, not 28.79059 y). When no such text fits in 8
// characters, as many digits as fit, trailing zeros dropped. half_life_s must be positive and
// finite.
HalfLifeText halfLifeText(double halfLife_s, double uncertainty_s = 0.0);

} // namespace decaybuild
