// Point-source dose-rate constants of a nuclide's photon lines: the gamma constant and the
// air-kerma rate constant, each the sum over the lines of yield times a per-photon constant
// interpolated in a 25-point table on a monotone cubic Hermite curve through ln(constant) against
// ln(energy). The summary program reports them; the data-set builder compares two sets by them.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "decaydata/readRadiations.hpp"

namespace decaydata {

struct PhotonConstantRow {
    double energy; // photon energy [MeV]
    double gamma;  // gamma constant of one photon per decay [R cm^2/(mCi hr)]
    double kerma;  // air-kerma rate constant of one photon per decay [1E-18 Gy m^2/(Bq s)]
};

inline constexpr std::size_t PhotonTableRows = 25;

// Per-photon constants from 10 keV to 10 MeV, energies ascending: the table the programs have
// always carried. Physically, the air-kerma rate constant of one photon of energy E per decay is
// E (mu_en/rho)_air / (4 pi) at unit distance; computed from the mass energy-absorption
// coefficients of dry air of J. H. Hubbell and S. M. Seltzer, "Tables of X-Ray Mass Attenuation
// Coefficients and Mass Energy-Absorption Coefficients" (NISTIR 5632, NIST Standard Reference
// Database 126, 1996), it agrees with the kerma column within about 1 % from 0.1 to 10 MeV (35.56
// against 35.6 at 1 MeV); from 10 to 30 keV, where mu_en/rho falls steeply, the column lies 2 to
// 4 % lower. The gamma column is the kerma column in exposure units: x 3.7E7 Bq/mCi x 3600 s/h x
// 1E4 cm^2/m^2 / (8.76E-3 Gy/R, 33.97 J/C x 2.58E-4 C/kg), within 0.5 % (5.41 against 5.43 at
// 1 MeV).
inline constexpr std::array<PhotonConstantRow, PhotonTableRows> PhotonConstantTable{{
    {0.01, 9.0, 59.0},   {0.015, 3.72, 24.4}, {0.02, 2.0, 13.1},   {0.03, 0.866, 5.68},
    {0.04, 0.521, 3.42}, {0.05, 0.396, 2.6},  {0.06, 0.357, 2.34}, {0.08, 0.379, 2.49},
    {0.1, 0.457, 3.0},   {0.15, 0.732, 4.8},  {0.2, 1.05, 6.88},   {0.3, 1.68, 11.0},
    {0.4, 2.3, 15.1},    {0.5, 2.89, 18.9},   {0.6, 3.45, 22.6},   {0.8, 4.51, 29.6},
    {1.0, 5.43, 35.6},   {1.5, 7.44, 48.8},   {2.0, 9.13, 59.9},   {3.0, 12.3, 80.7},
    {4.0, 14.5, 95.1},   {5.0, 17.0, 111.0},  {6.0, 19.2, 126.0},  {8.0, 23.7, 155.0},
    {10.0, 28.3, 186.0},
}};

struct PhotonConstantSums {
    double gamma = 0.0; // gamma constant [R cm^2/(mCi hr)]
    double kerma = 0.0; // air-kerma rate constant [Gy m^2/(Bq s)]
    int ierr = 0;       // status of the interpolation (see hermiteCurve.hpp): > 0 the number of
                        // lines extrapolated above 10 MeV, -4 for an empty list
};

// Interpolates every line's per-photon constants (lines above 10 MeV extend the last cubic
// segment, lines below 10 keV the first) and sums yield times constant in list order. The list
// may hold any number of lines. When the interpolation fails (an empty list) both sums are 0.
PhotonConstantSums computePhotonConstants(std::span<const decaydata::PhotonLine> photons);

} // namespace decaydata
