// Integrals of continuous spectra, interval by interval.
#include "decaybuild/continuum.hpp"

#include <algorithm>

namespace decaybuild {

namespace {

// The interpolation law of the interval that ends at point i + 1 (0-based i).
long long lawOf(const ContinuousSpectrum &c, std::size_t i, ContinuumLaw law) {
    if (law == ContinuumLaw::LinLin) return 2;
    for (std::size_t r = 0; r < c.rangeEnd.size(); ++r)
        if (static_cast<long long>(i) + 2 <= c.rangeEnd[r]) return c.law[r] == 1 ? 1 : 2;
    return 2;
}

// Number and energy-weighted number of interval i.
ContinuumMoments intervalMoments(const ContinuousSpectrum &c, std::size_t i, ContinuumLaw law) {
    const double e0 = c.energy_eV[i], e1 = c.energy_eV[i + 1];
    const double p0 = c.probability[i], p1 = c.probability[i + 1];
    const double de = e1 - e0;
    ContinuumMoments m;
    if (!(de > 0.0)) return m;
    if (lawOf(c, i, law) == 1) {
        m.integral = p0 * de;
        m.energyIntegral_eV = p0 * (e1 * e1 - e0 * e0) / 2.0;
    } else {
        m.integral = (p0 + p1) / 2.0 * de;
        m.energyIntegral_eV = de * (e0 * (2.0 * p0 + p1) + e1 * (p0 + 2.0 * p1)) / 6.0;
    }
    return m;
}

} // namespace

ContinuumMoments continuumMoments(const ContinuousSpectrum &c, ContinuumLaw law) {
    ContinuumMoments total;
    for (std::size_t i = 0; i + 1 < c.energy_eV.size(); ++i) {
        const ContinuumMoments m = intervalMoments(c, i, law);
        total.integral += m.integral;
        total.energyIntegral_eV += m.energyIntegral_eV;
    }
    return total;
}

double continuumValueLinLin(const ContinuousSpectrum &c, double energy_eV) {
    const std::vector<double> &e = c.energy_eV;
    if (e.size() < 2 || energy_eV < e.front() || energy_eV > e.back()) return 0.0;
    const auto it = std::upper_bound(e.begin(), e.end(), energy_eV);
    if (it == e.end()) return c.probability.back();
    const auto i = static_cast<std::size_t>(it - e.begin()) - 1;
    const double de = e[i + 1] - e[i];
    if (!(de > 0.0)) return c.probability[i];
    const double f = (energy_eV - e[i]) / de;
    return c.probability[i] + f * (c.probability[i + 1] - c.probability[i]);
}

double continuumEndpoint_eV(const ContinuousSpectrum &c) {
    const std::size_t n = c.energy_eV.size();
    for (std::size_t i = n; i-- > 0;)
        if (c.probability[i] > 0.0) return c.energy_eV[std::min(i + 1, n - 1)];
    return 0.0;
}

std::vector<ContinuumLine> continuumLines(const ContinuousSpectrum &c, ContinuumLaw law,
                                          double relativeWidth) {
    std::vector<ContinuumLine> lines;
    const std::size_t n = c.energy_eV.size();
    std::size_t i = 0;
    while (i + 1 < n) {
        const double lower = c.energy_eV[i];
        ContinuumMoments group;
        do {
            const ContinuumMoments m = intervalMoments(c, i, law);
            group.integral += m.integral;
            group.energyIntegral_eV += m.energyIntegral_eV;
            ++i;
        } while (i + 1 < n && c.energy_eV[i] < lower * (1.0 + relativeWidth));
        if (group.integral > 0.0)
            lines.push_back(
                ContinuumLine{group.integral, group.energyIntegral_eV / group.integral});
    }
    return lines;
}

} // namespace decaybuild
