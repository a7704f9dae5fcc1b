// Continuous spectra (TAB1 of probability per eV against energy in eV) of the decay library.
#pragma once

#include <vector>

#include "decaybuild/decayEvaluation.hpp"

namespace decaybuild {

enum class ContinuumLaw {
    AsDeclared, // each interpolation range by its INT (1 histogram, 2 lin-lin; 3 to 5 as lin-lin)
    LinLin      // every interval linear in energy and probability
};

struct ContinuumMoments {
    double integral = 0.0;          // integral of RP dE (number per unit of FC)
    double energyIntegral_eV = 0.0; // integral of E RP dE [eV]
};

ContinuumMoments continuumMoments(const ContinuousSpectrum &c, ContinuumLaw law);

// RP at energy_eV by linear interpolation in energy; 0 outside the table.
double continuumValueLinLin(const ContinuousSpectrum &c, double energy_eV);

// The highest energy at which the continuum is non-zero under linear interpolation [eV]: the
// point that follows the last positive value, or the last point.
double continuumEndpoint_eV(const ContinuousSpectrum &c);

struct ContinuumLine {
    double number = 0.0;    // emissions per unit of FC
    double energy_eV = 0.0; // mean energy of the group
};

// The continuum as lines: consecutive intervals are merged into groups until a group spans at
// least relativeWidth of its lower edge, and each group becomes one line at its mean energy with
// its number of emissions, so that the sums of number and number x energy over the lines equal
// the integrals of RP and E RP under the given law exactly. Groups without emissions are dropped.
std::vector<ContinuumLine> continuumLines(const ContinuousSpectrum &c, ContinuumLaw law,
                                          double relativeWidth);

} // namespace decaybuild
