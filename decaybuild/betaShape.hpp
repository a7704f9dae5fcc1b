// Shapes of beta branches. The number of electrons (or positrons) per unit energy is
//   N(W) ~ p W (W0 - W)^2 F0(Z', W) L0(Z', W) S(Z', W) C(W)
// with W the total energy and p the momentum in electron-mass units, W0 the endpoint's total
// energy, Z' the daughter's charge (negative for positrons), F0 the relativistic Fermi function of
// a point nucleus evaluated at the nuclear radius R = 1.2 A^(1/3) fm, L0 the finite-size
// correction, S the screening by the atomic electrons and C the shape factor of a unique forbidden
// transition (1 for allowed ones).
#pragma once

#include <array>

namespace decaybuild {

inline constexpr double ElectronMass_MeV = 0.51099895000; // CODATA 2018
inline constexpr double FineStructure = 7.2973525693e-3;  // CODATA 2018
inline constexpr int HighestUniqueOrder = 3;

struct BetaBranch {
    double endpoint_MeV = 0.0; // kinetic endpoint energy
    int chargeNumber = 0;      // Z of the daughter; negative for positron emission
    int massNumber = 0;        // A
    int uniqueOrder = 0;       // 0 allowed, 1 to 3 unique first to third forbidden
};

// A branch with the constants of its shape worked out once (for repeated evaluation).
struct PreparedBranch {
    BetaBranch branch;
    double W0 = 1.0;        // endpoint total energy [electron masses]
    double radius = 0.0;    // [reduced Compton wavelengths]
    double az = 0.0;        // alpha Z
    double gamma = 1.0;     // sqrt(1 - (alpha Z)^2)
    double logCommon = 0.0; // ln(4 (2R)^(2 gamma - 2) / Gamma(2 gamma + 1)^2)
    double screening = 0.0; // V0, negative for positrons [electron masses]
    double finiteSizeConstant = 1.0, finiteSizeW = 0.0, finiteSizeInverseW = 0.0; // L0 terms
    int order = 0;
    std::array<double, HighestUniqueOrder + 1> coulombLog{};   // constant part of ln F_(k-1)
    std::array<double, HighestUniqueOrder + 1> coulombGamma{}; // gamma_k
    std::array<double, HighestUniqueOrder + 1> termFactor{};   // 1/((2k-1)!(2L-2k+3)!) scaled
};

PreparedBranch prepareBranch(const BetaBranch &branch);

// ln |Gamma(x + i y)|, x > 0.
double logAbsGamma(double x, double y);

// Nuclear radius in units of the reduced electron Compton wavelength (386.159 fm).
double nuclearRadius(int massNumber);

// p W F0(Z, W) at total energy W (>= 1) for a nucleus of radius R (reduced Compton wavelengths);
// the limit as p -> 0 at W = 1 (finite for electrons, 0 for positrons).
double momentumFermiProduct(int chargeNumber, double W, double radius);
double momentumFermiProduct(const PreparedBranch &branch, double W);

// The Fermi function F0(Z, W), W > 1.
double fermiFunction(int chargeNumber, double W, double radius);

// Finite-size correction L0(Z, W).
double finiteSizeCorrection(int chargeNumber, double W, double radius);

// Shape factor C of a unique forbidden transition of the given order (0: allowed, C = 1) for an
// electron of total energy W, daughter charge Z, nuclear radius R and neutrino momentum q (all in
// electron-mass units); scaled so that its q^(2 order) term has coefficient 1.
double uniqueShapeFactor(int order, int chargeNumber, double W, double radius, double q);
double uniqueShapeFactor(const PreparedBranch &branch, double W, double q);

// N(T) of the branch at kinetic energy T [MeV], not normalised; 0 outside 0 < T < endpoint, and
// the limit value at T = 0.
double betaShape(const BetaBranch &branch, double kinetic_MeV);
double betaShape(const PreparedBranch &branch, double kinetic_MeV);

struct BranchMoments {
    bool ok = false;
    double area = 0.0; // integral of N(T) dT over the branch
    double meanEnergy_MeV = 0.0;
};

// The integral of the shape and its mean kinetic energy, by adaptive Gauss-Kronrod quadrature
// (GSL) to a relative accuracy of 1E-9. Thread-safe.
BranchMoments branchMoments(const BetaBranch &branch);

} // namespace decaybuild
