// The two tables behind the dose rates, embedded as published, and their log-log interpolation.
//
// Mass energy-absorption coefficients of dry air near sea level, mu_en/rho [cm^2/g], from
// J. H. Hubbell and S. M. Seltzer, "Tables of X-Ray Mass Attenuation Coefficients and Mass
// Energy-Absorption Coefficients from 1 keV to 20 MeV for Elements Z = 1 to 92 and 48 Additional
// Substances of Dosimetric Interest", NISTIR 5632, NIST Standard Reference Database 126 (1996,
// data last updated 2004), Table 4, "Air, Dry (Near Sea Level)"; the rows from 10 keV up.
//
// Air-kerma-to-ambient-dose-equivalent conversion coefficients H*(10)/K_a [Sv/Gy] for
// monoenergetic photons, from ICRP Publication 74, "Conversion Coefficients for use in
// Radiological Protection against External Radiation", Ann. ICRP 26 (3-4), 1996, Table A.21
// (the same values as ICRU Report 57, 1998).
#pragma once

#include <array>
#include <cstddef>

namespace decaycalc {

struct TableRow {
    double energy; // [MeV]
    double value;  // mu_en/rho [cm^2/g] or H*(10)/K_a [Sv/Gy]
};

inline constexpr std::array<TableRow, 28> AirEnergyAbsorption{{
    {1.0e-2, 4.742},    {1.5e-2, 1.334},    {2.0e-2, 5.389e-1}, {3.0e-2, 1.537e-1},
    {4.0e-2, 6.833e-2}, {5.0e-2, 4.098e-2}, {6.0e-2, 3.041e-2}, {8.0e-2, 2.407e-2},
    {1.0e-1, 2.325e-2}, {1.5e-1, 2.496e-2}, {2.0e-1, 2.672e-2}, {3.0e-1, 2.872e-2},
    {4.0e-1, 2.949e-2}, {5.0e-1, 2.966e-2}, {6.0e-1, 2.953e-2}, {8.0e-1, 2.882e-2},
    {1.0, 2.789e-2},    {1.25, 2.666e-2},   {1.5, 2.547e-2},    {2.0, 2.345e-2},
    {3.0, 2.057e-2},    {4.0, 1.870e-2},    {5.0, 1.740e-2},    {6.0, 1.647e-2},
    {8.0, 1.525e-2},    {10.0, 1.450e-2},   {15.0, 1.353e-2},   {20.0, 1.311e-2},
}};

inline constexpr std::array<TableRow, 25> AmbientDoseConversion{{
    {0.010, 0.008}, {0.015, 0.26}, {0.020, 0.61}, {0.030, 1.10}, {0.040, 1.47},
    {0.050, 1.67},  {0.060, 1.74}, {0.080, 1.72}, {0.100, 1.65}, {0.150, 1.49},
    {0.200, 1.40},  {0.300, 1.31}, {0.400, 1.26}, {0.500, 1.23}, {0.600, 1.21},
    {0.800, 1.19},  {1.0, 1.17},   {1.5, 1.15},   {2.0, 1.14},   {3.0, 1.13},
    {4.0, 1.12},    {5.0, 1.11},   {6.0, 1.11},   {8.0, 1.11},   {10.0, 1.10},
}};

// MeV to joules (CODATA 2018, exact with the SI of 2019).
inline constexpr double JoulesPerMeV = 1.602176634e-13;
inline constexpr double Pi = 3.14159265358979323846;

struct Interpolated {
    double value = 0.0;
    bool extrapolated = false; // the energy lies beyond the table's last row
};

// mu_en/rho of dry air [m^2/kg] at energy E [MeV], interpolated linearly in ln E and ln mu_en/rho
// between the rows; beyond 20 MeV the last segment is extended. Energies below 10 keV give the
// 10 keV value with extrapolated set (the calculator never asks for them).
Interpolated airEnergyAbsorption(double energy);

// H*(10)/K_a [Sv/Gy] at E [MeV], log-log between the rows; beyond 10 MeV the 10 MeV value (the
// coefficient is flat there) with extrapolated set.
Interpolated ambientDoseConversion(double energy);

// Air-kerma rate at 1 m per becquerel from one photon of energy E [MeV] per decay, in vacuum:
// E (mu_en/rho) / (4 pi (1 m)^2) [Gy m^2/(Bq s)].
double kermaPerPhoton(double energy);

} // namespace decaycalc
