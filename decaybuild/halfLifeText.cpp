// Choice of the half-life unit and digits. The factors are those of the summary program's unit
// conversion (common::secondsPerUnit), so that the written pair read back gives the evaluation's
// value within the tolerance asked for.
#include "decaybuild/halfLifeText.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "common/timest.hpp"
#include "decaybuild/numberText.hpp"

namespace decaybuild {

namespace {

constexpr std::array<std::string_view, 21> Units{"ys", "zs", "as", "fs", "ps", "ns", "us",
                                                 "ms", "s",  "m",  "h",  "d",  "y",  "ky",
                                                 "my", "gy", "ty", "py", "ey", "zy", "yy"};

constexpr int ValueWidth = 8;
constexpr int FewestDigits = 4;
constexpr int MostDigits = 10;
constexpr double RelativeToleranceWithoutUncertainty = 1e-5;
constexpr double ShareOfUncertainty = 0.1;

} // namespace

HalfLifeText halfLifeText(double halfLife_s, double uncertainty_s) {
    std::string_view unit = Units.front();
    for (std::string_view u : Units)
        if (halfLife_s / common::secondsPerUnit(u) >= 1.0) unit = u;
    const double factor = common::secondsPerUnit(unit);
    const double value = halfLife_s / factor;
    const double tolerance_s = uncertainty_s > 0.0 && std::isfinite(uncertainty_s)
                                   ? ShareOfUncertainty * uncertainty_s
                                   : RelativeToleranceWithoutUncertainty * halfLife_s;
    HalfLifeText text;
    text.value = numberField(value, ValueWidth); // as many digits as fit
    for (int digits = FewestDigits; digits < MostDigits; ++digits) {
        const std::string candidate = numberField(value, ValueWidth, digits);
        if (candidate.size() > static_cast<std::size_t>(ValueWidth)) break;
        const double back = std::strtod(candidate.c_str(), nullptr) * factor;
        if (std::fabs(back - halfLife_s) <= tolerance_s) {
            text.value = candidate;
            break;
        }
    }
    text.unit = std::string(unit);
    text.unit.resize(2, ' ');
    return text;
}

} // namespace decaybuild
