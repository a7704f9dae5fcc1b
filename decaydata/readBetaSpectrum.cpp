#include "decaydata/readBetaSpectrum.hpp"
#include "decaydata/readCheckedRecord.hpp"

#include <utility>

#include "common/numberField.hpp"
#include "decaydata/recordLayouts.hpp"

namespace decaydata {

namespace {

// One decade of the grid, G(2) .. G(28) [MeV]: 27 points from 1.0E-4 to 9.0E-4, closer at the
// low end of each decade.
constexpr std::array<double, 27> FirstDecadeMeV{
    1.0E-4, 1.1E-4, 1.2E-4, 1.3E-4, 1.4E-4, 1.5E-4, 1.6E-4, 1.8E-4, 2.0E-4,
    2.2E-4, 2.4E-4, 2.6E-4, 2.8E-4, 3.0E-4, 3.2E-4, 3.6E-4, 4.0E-4, 4.5E-4,
    5.0E-4, 5.5E-4, 6.0E-4, 6.5E-4, 7.0E-4, 7.5E-4, 8.0E-4, 8.5E-4, 9.0E-4};

std::array<double, BetaGridPoints + 1> buildGrid() {
    std::array<double, BetaGridPoints + 1> grid{}; // grid[0] unused, grid[1] = 0
    for (std::size_t j = 2; j <= 28; ++j)
        grid[j] = FirstDecadeMeV[j - 2];
    // Later decades are the first one times an integer power of ten, the product in double
    // precision, so G(27k + j) = 10^k x G(j) exactly as computed.
    long long power = 1;
    for (std::size_t k = 1; k <= 5; ++k) {
        power *= 10;
        for (std::size_t j = 2; j <= 28 && 27 * k + j <= BetaGridPoints; ++j) {
            grid[27 * k + j] = static_cast<double>(power) * grid[j];
        }
    }
    return grid;
}

BetaReadStatus refuse(std::string message, BetaSpectrum &spectrum) {
    spectrum.energy.clear();
    spectrum.value.clear();
    return {false, std::move(message)};
}

} // namespace

const std::array<double, BetaGridPoints + 1> &betaEnergyGrid() {
    static const std::array<double, BetaGridPoints + 1> grid = buildGrid();
    return grid;
}

BetaReadStatus readBetaSpectrum(const platform::RecordFile &beta, long long B, long long NB,
                                BetaSpectrum &spectrum) {
    // The last point's energy is chosen against point NB - 1, and every other point takes a grid
    // energy, so 2 to 150 points can be placed.
    if (NB < 2 || NB > BetaGridPoints) {
        return refuse("Beta spectrum of " + std::to_string(NB) + " points cannot be used (2 to " +
                          std::to_string(BetaGridPoints) + " points are needed).",
                      spectrum);
    }
    if (B < 0) {
        return refuse("Beta pointer " + std::to_string(B) + " lies before the start of " +
                          beta.path() + ".",
                      spectrum);
    }
    const long long fileRecords = beta.recordCount();
    if (B + 1 + NB > fileRecords) {
        return refuse("Beta spectrum records " + std::to_string(B + 1) + "-" +
                          std::to_string(B + 1 + NB) + " run past the end of " + beta.path() +
                          " (" + std::to_string(fileRecords) + " records).",
                      spectrum);
    }

    const auto &grid = betaEnergyGrid();
    const auto points = static_cast<std::size_t>(NB);
    spectrum.energy.assign(points, 0.0);
    spectrum.value.assign(points, 0.0);
    std::string_view record;
    std::string message;
    if (!readCheckedRecord(beta, DataFileKind::Beta, B + 1, record, message))
        return refuse(message, spectrum);
    const double endpointMeV = common::numberValue(fieldText(record, BetaField::Value));
    for (std::size_t j = 1; j <= points; ++j) {
        if (!readCheckedRecord(beta, DataFileKind::Beta, B + 1 + static_cast<long long>(j), record,
                               message)) {
            return refuse(message, spectrum);
        }
        spectrum.value[j - 1] = common::numberValue(fieldText(record, BetaField::Value));
        spectrum.energy[j - 1] = grid[j];
    }
    // The last point stands at the endpoint when that lies beyond the grid point before it;
    // otherwise just above that grid point, so that the energies keep rising.
    const double before = spectrum.energy[points - 2];
    spectrum.energy[points - 1] = before < endpointMeV ? endpointMeV : before * 1.001;
    return {true, {}};
}

} // namespace decaydata
