// Choice of the half-life unit. The factors are those of the summary program's unit conversion
// (common::secondsPerUnit), so that converting the written pair back gives the evaluation's value
// to within the rounding of the written digits (at most 5E-7 relative for seven digits).
#include "decaybuild/halfLifeText.hpp"

#include <array>
#include <string_view>

#include "common/timest.hpp"
#include "decaybuild/numberText.hpp"

namespace decaybuild {

namespace {

constexpr std::array<std::string_view, 21> Units{"ys", "zs", "as", "fs", "ps", "ns", "us",
                                                 "ms", "s",  "m",  "h",  "d",  "y",  "ky",
                                                 "my", "gy", "ty", "py", "ey", "zy", "yy"};

} // namespace

HalfLifeText halfLifeText(double halfLife_s) {
    std::string_view unit = Units.front();
    for (std::string_view u : Units)
        if (halfLife_s / common::secondsPerUnit(u) >= 1.0) unit = u;
    const double value = halfLife_s / common::secondsPerUnit(unit);
    HalfLifeText text;
    text.value = numberField(value, 8);
    text.unit = std::string(unit);
    text.unit.resize(2, ' ');
    return text;
}

} // namespace decaybuild
