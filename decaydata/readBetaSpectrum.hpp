// Beta spectra: the fixed 150-point energy grid and the reader of one spectrum block.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/recordFile.hpp"

namespace decaydata {

inline constexpr int BetaGridPoints = 150;

// G(1) = 0, then 27 values per decade from 1E-4 MeV, up to G(150) = 30 MeV; index 0 unused.
const std::array<double, BetaGridPoints + 1> &betaEnergyGrid();

struct BetaSpectrum {
    std::vector<double> energy; // [MeV], E(1..NB) stored at 0..NB-1
    std::vector<double> value;  // relative number per unit energy
};

struct BetaReadStatus {
    bool ok = false;
    std::string message; // one line: why there is no spectrum
};

// Reads the block at beta pointer B with NB points: record B + 1 is the endpoint Emax, records
// B + 2 .. B + NB + 1 the values at G(1) .. G(NB); the last point is moved to Emax when
// G(NB - 1) < Emax, otherwise to G(NB - 1) x 1.001. NB = 1, NB > 150 and records beyond the file
// are refused with a message ("no spectrum").
BetaReadStatus readBetaSpectrum(const platform::RecordFile &beta, long long B, long long NB,
                                BetaSpectrum &spectrum);

} // namespace decaydata
