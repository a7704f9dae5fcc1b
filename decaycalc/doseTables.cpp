#include "decaycalc/doseTables.hpp"

#include <cmath>
#include <span>

namespace decaycalc {

namespace {

// Log-log interpolation in a table of ascending energies. Below the first row: the first value;
// above the last: the last segment extended (extend) or the last value.
Interpolated logLog(std::span<const TableRow> table, double energy, bool extend) {
    Interpolated result;
    if (!(energy > table.front().energy)) {
        result.value = table.front().value;
        result.extrapolated = energy < table.front().energy;
        return result;
    }
    std::size_t upper = 1;
    while (upper < table.size() && table[upper].energy < energy)
        ++upper;
    if (upper == table.size()) {
        result.extrapolated = true;
        if (!extend) {
            result.value = table.back().value;
            return result;
        }
        upper = table.size() - 1;
    }
    const TableRow &a = table[upper - 1];
    const TableRow &b = table[upper];
    if (energy == b.energy) {
        result.value = b.value;
        return result;
    }
    const double f = std::log(energy / a.energy) / std::log(b.energy / a.energy);
    result.value = std::exp(std::log(a.value) + f * std::log(b.value / a.value));
    return result;
}

} // namespace

Interpolated airEnergyAbsorption(double energy) {
    Interpolated r = logLog(AirEnergyAbsorption, energy, true);
    r.value *= 0.1; // cm^2/g to m^2/kg
    return r;
}

Interpolated ambientDoseConversion(double energy) {
    return logLog(AmbientDoseConversion, energy, false);
}

double kermaPerPhoton(double energy) {
    return energy * JoulesPerMeV * airEnergyAbsorption(energy).value / (4.0 * Pi);
}

} // namespace decaycalc
