// Mean energy of a beta spectrum: the ratio W / A of the integrals of E x N(E) and of N(E) over
// energy, each taken along a monotone cubic Hermite curve through the tabulated points.
#pragma once

#include <span>

namespace summary {

enum class BetaMeanStatus {
    Defined,      // mean holds W / A
    ZeroIntegral, // A is 0 (for instance a spectrum of fewer than two points)
    NotFinite,    // W / A is an infinity or NaN
    UnequalLists  // the energy and value lists differ in length
};

struct BetaMean {
    double integral = 0.0; // A = integral of N(E) dE [spectrum units x MeV]
    double weighted = 0.0; // W = integral of E N(E) dE [spectrum units x MeV^2]
    double mean = 0.0;     // W / A [MeV] when status is Defined, otherwise 0
    BetaMeanStatus status = BetaMeanStatus::ZeroIntegral;
};

// A and W of the spectrum points (energy(i) [MeV], value(i)). Each integral takes fresh zero
// slopes, fits them with hermiteSlopes and integrates from the first point to the last with the
// knots taken as checked; energies that are not strictly increasing leave the slopes 0, which gives
// the trapezoidal sum.
BetaMean computeMeanBetaEnergy(std::span<const double> energy, std::span<const double> value);

// Reads the spectrum block at beta pointer B with NB points from the program's beta file and
// prints "   Average energy of beta spectrum =" with the mean in MeV. When the mean is not
// defined, or the block cannot be read, the line says so instead (within 79 columns). NB <= 0
// means the nuclide has no spectrum: nothing is printed.
void meanBetaEnergy(long long B, long long NB);

} // namespace summary
