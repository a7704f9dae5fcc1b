// Mean energy of a beta spectrum.
#include "summary/meanBetaEnergy.hpp"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/numberMask.hpp"
#include "decaydata/dataFiles.hpp"
#include "decaydata/readBetaSpectrum.hpp"
#include "platform/console.hpp"
#include "summary/fitColumns.hpp"
#include "decaydata/hermiteCurve.hpp"

namespace summary {

namespace {

// Integral of the curve through (energy(i), value(i)) over all points; 0 for fewer than one point.
double spectrumIntegral(std::span<const double> energy, std::span<const double> value) {
    // The slopes start at zero and have one entry per point, as hermiteSlopes fills one per point.
    std::vector<double> slopes(energy.size(), 0.0);
    decaydata::hermiteSlopes(energy, value, slopes); // a refusal leaves the zero slopes: trapezoidal sum
    bool knotsChecked = true;
    int ierr = 0;
    // The bounds 1 and energy.size() are 1-based point numbers, so the integral runs from the
    // first point to the last.
    return decaydata::hermiteIntegral(energy, value, slopes, knotsChecked, 1,
                           static_cast<long long>(energy.size()), ierr);
}

// The same label starts both the result line and the read-failure line.
constexpr std::string_view Label = "   Average energy of beta spectrum";

} // namespace

BetaMean computeMeanBetaEnergy(std::span<const double> energy, std::span<const double> value) {
    BetaMean result;
    if (energy.size() != value.size()) {
        result.status = BetaMeanStatus::UnequalLists;
        return result;
    }
    // The values are copied because the second integral needs E x N(E) in place, and the caller's
    // span is const.
    std::vector<double> v(value.begin(), value.end());
    result.integral = spectrumIntegral(energy, v);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] *= energy[i];
    // The slopes are fitted afresh for the scaled values, not reused from the first integral.
    result.weighted = spectrumIntegral(energy, v);

    // A is checked before the division. For example, A = 2.0 and W = 1.0 give a mean of 0.5 MeV.
    if (result.integral == 0.0) {
        result.status = BetaMeanStatus::ZeroIntegral;
        return result;
    }
    const double mean = result.weighted / result.integral; // [MeV]
    // An infinite or NaN integral shows up here as a non-finite ratio, so only the quotient is
    // tested.
    if (!std::isfinite(mean)) {
        result.status = BetaMeanStatus::NotFinite;
        return result;
    }
    result.mean = mean;
    result.status = BetaMeanStatus::Defined;
    return result;
}

void meanBetaEnergy(long long B, long long NB) {
    // With no spectrum the beta file is not read at all.
    if (NB <= 0) return;
    decaydata::BetaSpectrum spectrum;
    const decaydata::BetaReadStatus read =
        decaydata::readBetaSpectrum(decaydata::dataFiles().beta, B, NB, spectrum);
    std::string line(Label);
    if (!read.ok) {
        // The reason may be long (it names the file): wrapped, not cut, so that it stays whole.
        for (const std::string &part :
             wrapColumns(line + ": " + read.message, ReportLineColumns, 5))
            platform::printLine(part);
        return;
    }
    const BetaMean mean = computeMeanBetaEnergy(spectrum.energy, spectrum.value);
    // Every status adds its own ending to the label, so exactly one line is printed.
    switch (mean.status) {
    case BetaMeanStatus::Defined:
        line += " =" + common::mask3(mean.mean) + " MeV";
        break;
    case BetaMeanStatus::ZeroIntegral:
        line += " = not defined (spectrum integral is 0)";
        break;
    case BetaMeanStatus::NotFinite:
        line += " = not defined (integrals not finite)";
        break;
    case BetaMeanStatus::UnequalLists:
        line += " = not defined (energy and value lists differ)";
        break;
    }
    platform::printLine(line);
}

} // namespace summary
