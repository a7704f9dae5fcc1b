// Beta branch shapes.
//
// Fermi function of a point nucleus taken at the nuclear radius (e.g. H. Behrens, W. Buehring,
// Electron Radial Wave Functions and Nuclear Beta-decay, Oxford 1982):
//   F0 = 4 (2 p R)^(2 gamma - 2) exp(pi y) |Gamma(gamma + i y)|^2 / Gamma(2 gamma + 1)^2,
//   gamma = sqrt(1 - (alpha Z)^2), y = alpha Z W / p;
// a constant factor such as (1 + gamma) / 2 in other conventions cancels in normalised shapes.
// Finite-size correction of a uniformly charged sphere, leading terms (D. H. Wilkinson, Nucl.
// Instrum. Meth. A 290 (1990) 509):
//   L0 = 1 + 13/60 (alpha Z)^2 - alpha Z W R (41 - 26 gamma) / (15 (2 gamma - 1))
//          - alpha Z R gamma (17 - 2 gamma) / (30 W (2 gamma - 1)).
// Screening by Rose's potential shift (M. E. Rose, Phys. Rev. 49 (1936) 727): the electron sees
// the nucleus as if its total energy were W~ = W -+ V0 (electrons -, positrons +), with
//   V0 = 1.45 alpha^2 |Z|^(4/3), S = W~ p~ F0(Z, W~) / (W p F0(Z, W)),
// so that p W F0 S = W~ p~ F0(Z, W~). Below W~ = 1 (electrons slower than V0) the formula has no
// meaning; the value at W~ = 1 is kept there.
// Unique forbidden shape factor of order L (E. J. Konopinski, G. E. Uhlenbeck, Phys. Rev. 60
// (1941) 308; H. Behrens, J. Jaenecke, Landolt-Boernstein I/4, 1969):
//   C_L = sum_{k=1}^{L+1} lambda_k p^(2k-2) q^(2L-2k+2) / ((2k-1)! (2L-2k+3)!),
// scaled so that the q^(2L) term has coefficient 1, with the Coulomb functions
//   lambda_k = F_(k-1) / F_0,
//   F_(k-1) = 4^(k-1) (2k) (k + gamma_k) ((2k-1)!!)^2 exp(pi y) (2pR)^(2(gamma_k - k))
//             |Gamma(gamma_k + i y)|^2 / Gamma(1 + 2 gamma_k)^2,  gamma_k = sqrt(k^2 - (alpha
//             Z)^2).
// With all lambda_k = 1 this is p^2 + q^2 for L = 1; the Coulomb functions raise the weight of
// fast electrons at high Z (Sr-90, Y-90, Cs-137).
#include "decaybuild/betaShape.hpp"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>
#include <gsl/gsl_sf_gamma.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>

namespace decaybuild {

namespace {

constexpr double ReducedComptonWavelength_fm = 386.15926796; // CODATA 2018
constexpr double RadiusConstant_fm = 1.2;
constexpr double ScreeningConstant = 1.45;

double gammaOf(int z) {
    const double az = FineStructure * z;
    return std::sqrt(std::max(0.0, 1.0 - az * az));
}

double logGammaReal(double x) {
    gsl_sf_result r;
    if (gsl_sf_lngamma_e(x, &r) != GSL_SUCCESS) return std::lgamma(x);
    return r.val;
}

// ln |Gamma(x + i y)|.
} // namespace

// ln |Gamma(x + i y)| for x > 0. GSL's complex log-gamma gives the phase as well and spent a
// quarter of a whole library build in it, so the modulus alone is taken here: the recurrence
// |Gamma(z)| = |Gamma(z + N)| / prod |z + k| moves the real part to 12 or more, where Stirling's
// series (Abramowitz and Stegun 6.1.41) with terms up to z^-9 is accurate to 1E-15:
//   Re ln Gamma(w) = (u - 1/2) ln|w| - y arg w - u + ln(2 pi)/2
//                    + Re(1/(12 w) - 1/(360 w^3) + 1/(1260 w^5) - 1/(1680 w^7) + 1/(1188 w^9)).
// The product is kept as one logarithm of a sum of squares, so a call costs two logarithms and
// one arc tangent. (The unit tests compare it with GSL's gsl_sf_lngamma_complex_e.)
double logAbsGamma(double x, double y) {
    if (!(x > 0.0) || !std::isfinite(y)) return NAN;
    double u = x;
    double productLog = 0.0; // ln prod |z + k|^2, accumulated in pieces that cannot overflow
    double product = 1.0;
    while (u < 12.0) {
        product *= u * u + y * y;
        if (product > 1e200) {
            productLog += std::log(product);
            product = 1.0;
        }
        u += 1.0;
    }
    productLog += std::log(product);
    const double modulus2 = u * u + y * y;
    const double argument = std::atan2(y, u);
    // Re(1/w^n) for n = 1, 3, 5, 7, 9 from w^-1 = (u - i y) / |w|^2.
    const double invU = u / modulus2, invY = -y / modulus2;
    const double inv2U = invU * invU - invY * invY, inv2Y = 2.0 * invU * invY;
    double termU = invU, termY = invY;
    constexpr std::array<double, 5> Coefficients{1.0 / 12.0, -1.0 / 360.0, 1.0 / 1260.0,
                                                 -1.0 / 1680.0, 1.0 / 1188.0};
    double series = 0.0;
    for (double c : Coefficients) {
        series += c * termU;
        const double nextU = termU * inv2U - termY * inv2Y;
        termY = termU * inv2Y + termY * inv2U;
        termU = nextU;
    }
    const double logGammaW = (u - 0.5) * 0.5 * std::log(modulus2) - y * argument - u +
                             0.5 * std::log(2.0 * std::numbers::pi) + series;
    return logGammaW - 0.5 * productLog;
}

namespace {

struct WorkspaceDeleter {
    void operator()(gsl_integration_workspace *w) const { gsl_integration_workspace_free(w); }
};

constexpr std::size_t WorkspaceIntervals = 2000;

gsl_integration_workspace *threadWorkspace() {
    thread_local std::unique_ptr<gsl_integration_workspace, WorkspaceDeleter> w(
        gsl_integration_workspace_alloc(WorkspaceIntervals));
    return w.get();
}

// Constant parts of ln F_(k-1) for the unique forbidden shape factors.
double logCoulombConstant(int k, double az, double radius, double &gk) {
    gk = std::sqrt(std::max(0.0, k * k - az * az));
    double doubleFactorial = 1.0; // (2k-1)!!
    for (int j = 2 * k - 1; j > 1; j -= 2)
        doubleFactorial *= j;
    return (k - 1) * std::log(4.0) + std::log(2.0 * k) + std::log(k + gk) +
           2.0 * std::log(doubleFactorial) + 2.0 * (gk - k) * std::log(2.0 * radius) -
           2.0 * logGammaReal(1.0 + 2.0 * gk);
}

// The shape in u = sqrt(T): N(u^2) 2u, smooth at u = 0 where N has a square-root behaviour in T.
double shapeIntegrand(double u, void *params) {
    return 2.0 * u * betaShape(*static_cast<const PreparedBranch *>(params), u * u);
}

double weightedIntegrand(double u, void *params) {
    return 2.0 * u * u * u * betaShape(*static_cast<const PreparedBranch *>(params), u * u);
}

// Adds the integrals of the shape and of T times the shape over [lower, upper] (in u).
bool integratePiece(const PreparedBranch &b, double lower, double upper,
                    gsl_integration_workspace *w, double &area, double &moment) {
    constexpr double RelativeAccuracy = 1e-8;
    gsl_function f{&shapeIntegrand, const_cast<PreparedBranch *>(&b)};
    double result = 0.0, error = 0.0;
    if (gsl_integration_qag(&f, lower, upper, 0.0, RelativeAccuracy, WorkspaceIntervals,
                            GSL_INTEG_GAUSS21, w, &result, &error) != GSL_SUCCESS)
        return false;
    area += result;
    // The moment on the intervals the adaptive rule settled on for the shape, which is as
    // smooth as the shape times T.
    gsl_function g{&weightedIntegrand, const_cast<PreparedBranch *>(&b)};
    for (std::size_t i = 0; i < w->size; ++i) {
        double part = 0.0, abserr = 0.0, resabs = 0.0, resasc = 0.0;
        gsl_integration_qk21(&g, w->alist[i], w->blist[i], &part, &abserr, &resabs, &resasc);
        moment += part;
    }
    return true;
}

} // namespace

double nuclearRadius(int massNumber) {
    return RadiusConstant_fm * std::cbrt(static_cast<double>(std::max(1, massNumber))) /
           ReducedComptonWavelength_fm;
}

PreparedBranch prepareBranch(const BetaBranch &branch) {
    PreparedBranch b;
    b.branch = branch;
    const int z = branch.chargeNumber;
    b.W0 = 1.0 + branch.endpoint_MeV / ElectronMass_MeV;
    b.radius = nuclearRadius(branch.massNumber);
    b.az = FineStructure * z;
    b.gamma = gammaOf(z);
    b.logCommon = std::log(4.0) + (2.0 * b.gamma - 2.0) * std::log(2.0 * b.radius) -
                  2.0 * logGammaReal(2.0 * b.gamma + 1.0);
    b.screening = ScreeningConstant * FineStructure * FineStructure *
                  std::pow(static_cast<double>(std::abs(z)), 4.0 / 3.0);
    if (z < 0) b.screening = -b.screening;
    const double g = b.gamma;
    b.finiteSizeConstant = 1.0 + 13.0 / 60.0 * b.az * b.az;
    b.finiteSizeW = -b.az * b.radius * (41.0 - 26.0 * g) / (15.0 * (2.0 * g - 1.0));
    b.finiteSizeInverseW = -b.az * b.radius * g * (17.0 - 2.0 * g) / (30.0 * (2.0 * g - 1.0));
    const int order = std::clamp(branch.uniqueOrder, 0, HighestUniqueOrder);
    b.order = order;
    if (order > 0) {
        std::array<double, 2 * HighestUniqueOrder + 4> factorial{1.0};
        for (std::size_t j = 1; j < factorial.size(); ++j)
            factorial[j] = factorial[j - 1] * static_cast<double>(j);
        auto fact = [&](int j) { return factorial[static_cast<std::size_t>(j)]; };
        const double lead = 1.0 / fact(2 * order + 1);
        for (int k = 1; k <= order + 1; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            b.coulombLog[i] = logCoulombConstant(k, b.az, b.radius, b.coulombGamma[i]);
            b.termFactor[i] = 1.0 / (fact(2 * k - 1) * fact(2 * order - 2 * k + 3)) / lead;
        }
    }
    return b;
}

double momentumFermiProduct(int chargeNumber, double W, double radius) {
    BetaBranch branch;
    branch.chargeNumber = chargeNumber;
    PreparedBranch b = prepareBranch(branch);
    b.radius = radius;
    b.logCommon = std::log(4.0) + (2.0 * b.gamma - 2.0) * std::log(2.0 * radius) -
                  2.0 * logGammaReal(2.0 * b.gamma + 1.0);
    return momentumFermiProduct(b, W);
}

double momentumFermiProduct(const PreparedBranch &b, double W) {
    const double p = std::sqrt(std::max(0.0, W * W - 1.0));
    const int z = b.branch.chargeNumber;
    if (z == 0) return p * W;
    const double g = b.gamma;
    if (z > 0 && (p == 0.0 || b.az * W / p > 1e8)) {
        // p -> 0: exp(pi y) |Gamma(gamma + i y)|^2 -> 2 pi y^(2 gamma - 1), so
        // p W F0 -> W 4 (2R)^(2 gamma - 2) 2 pi (alpha Z W)^(2 gamma - 1) / Gamma(2 gamma + 1)^2.
        return W * std::exp(b.logCommon + std::log(2.0 * std::numbers::pi) +
                            (2.0 * g - 1.0) * std::log(b.az * W));
    }
    if (p == 0.0) return 0.0;
    const double y = b.az * W / p;
    const double logValue = b.logCommon + (2.0 * g - 1.0) * std::log(p) + std::numbers::pi * y +
                            2.0 * logAbsGamma(g, y);
    return W * std::exp(logValue);
}

double fermiFunction(int chargeNumber, double W, double radius) {
    const double p = std::sqrt(std::max(0.0, W * W - 1.0));
    if (p == 0.0) return chargeNumber == 0 ? 1.0 : NAN;
    return momentumFermiProduct(chargeNumber, W, radius) / (p * W);
}

double finiteSizeCorrection(int chargeNumber, double W, double radius) {
    const double g = gammaOf(chargeNumber);
    const double az = FineStructure * chargeNumber;
    return 1.0 + 13.0 / 60.0 * az * az -
           az * W * radius * (41.0 - 26.0 * g) / (15.0 * (2.0 * g - 1.0)) -
           az * radius * g * (17.0 - 2.0 * g) / (30.0 * W * (2.0 * g - 1.0));
}

double uniqueShapeFactor(const PreparedBranch &b, double W, double q) {
    if (b.order <= 0) return 1.0;
    // At p -> 0 the terms lambda_k p^(2k-2) tend to finite limits for electrons; a momentum of
    // 1E-6 electron masses (0.26 meV) gives them to within 1E-12.
    const double p = std::max(1e-6, std::sqrt(std::max(0.0, W * W - 1.0)));
    const double y = b.az * W / p;
    const double logP = std::log(p);
    // ln F_(k-1) without exp(pi y), which is common to all k.
    auto logCoulomb = [&](std::size_t i) {
        return b.coulombLog[i] + 2.0 * (b.coulombGamma[i] - static_cast<double>(i + 1)) * logP +
               2.0 * logAbsGamma(b.coulombGamma[i], y);
    };
    const double logF0 = logCoulomb(0);
    double sum = 0.0;
    for (int k = 1; k <= b.order + 1; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const double lambda = k == 1 ? 1.0 : std::exp(logCoulomb(i) - logF0);
        sum += b.termFactor[i] * lambda * std::pow(p, 2.0 * (k - 1)) *
               std::pow(q, 2.0 * (b.order - k + 1));
    }
    return sum;
}

double uniqueShapeFactor(int order, int chargeNumber, double W, double radius, double q) {
    BetaBranch branch;
    branch.chargeNumber = chargeNumber;
    branch.uniqueOrder = order;
    PreparedBranch b = prepareBranch(branch);
    // prepareBranch takes the radius from the mass number; use the one given.
    b.radius = radius;
    for (int k = 1; k <= b.order + 1; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        b.coulombLog[i] = logCoulombConstant(k, b.az, radius, b.coulombGamma[i]);
    }
    return uniqueShapeFactor(b, W, q);
}

double betaShape(const PreparedBranch &b, double kinetic_MeV) {
    if (!(kinetic_MeV >= 0.0) || !(kinetic_MeV < b.branch.endpoint_MeV)) return 0.0;
    // Positrons at rest: the phase space closes. (The screened product W~ p~ F0(W~) stays finite
    // there, an artefact of the potential shift at momenta far below the screening scale.)
    if (b.branch.chargeNumber < 0 && kinetic_MeV == 0.0) return 0.0;
    const double W = 1.0 + kinetic_MeV / ElectronMass_MeV;
    const double q = b.W0 - W;
    const double screenedW = std::max(1.0, W - b.screening);
    const double finiteSize = b.finiteSizeConstant + b.finiteSizeW * W + b.finiteSizeInverseW / W;
    return momentumFermiProduct(b, screenedW) * q * q * finiteSize * uniqueShapeFactor(b, W, q);
}

double betaShape(const BetaBranch &branch, double kinetic_MeV) {
    return betaShape(prepareBranch(branch), kinetic_MeV);
}

BranchMoments branchMoments(const BetaBranch &branch) {
    BranchMoments m;
    if (!(branch.endpoint_MeV > 0.0)) return m;
    // GSL reports failures through a handler that aborts by default; here they are statuses.
    static std::once_flag quiet;
    std::call_once(quiet, [] { gsl_set_error_handler_off(); });
    gsl_integration_workspace *w = threadWorkspace();
    if (w == nullptr) return m;
    const PreparedBranch prepared = prepareBranch(branch);
    // Integration in u = sqrt(T), split where screening stops (T = V0 for electrons), at which
    // the shape has a kink.
    const double top = std::sqrt(branch.endpoint_MeV);
    const double kink =
        prepared.screening > 0.0 ? std::sqrt(prepared.screening * ElectronMass_MeV) : 0.0;
    double area = 0.0, moment = 0.0;
    bool ok = true;
    if (kink > 0.0 && kink < top) {
        ok = integratePiece(prepared, 0.0, kink, w, area, moment) &&
             integratePiece(prepared, kink, top, w, area, moment);
    } else {
        ok = integratePiece(prepared, 0.0, top, w, area, moment);
    }
    if (!ok || !(area > 0.0)) return m;
    if (!std::isfinite(moment)) return m;
    m.ok = true;
    m.area = area;
    m.meanEnergy_MeV = moment / area;
    return m;
}

} // namespace decaybuild
