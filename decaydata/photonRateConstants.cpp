// Gamma and air-kerma rate constants of a photon list.
#include "decaydata/photonRateConstants.hpp"

#include <cmath>
#include <vector>

#include "decaydata/hermiteCurve.hpp"

namespace decaydata {

namespace {

// The two interpolation curves of the table: knots x = ln(E / MeV), values ln(gamma constant) and
// ln(kerma constant in Gy m^2/(Bq s)), with their slopes. Built once; read-only after.
struct PhotonCurves {
    std::array<double, PhotonTableRows> x{};
    std::array<double, PhotonTableRows> gamma{};
    std::array<double, PhotonTableRows> kerma{};
    std::array<double, PhotonTableRows> gammaSlopes{};
    std::array<double, PhotonTableRows> kermaSlopes{};
};

PhotonCurves buildCurves() {
    PhotonCurves c;
    for (std::size_t i = 0; i < PhotonTableRows; ++i) {
        c.x[i] = std::log(PhotonConstantTable[i].energy);
        c.gamma[i] = std::log(PhotonConstantTable[i].gamma);
        c.kerma[i] = std::log(PhotonConstantTable[i].kerma * 1.0E-18);
    }
    // Both curves fall to a minimum near 60 keV and rise again, so each call reports one change
    // of direction; that is the shape of the data, not an error.
    hermiteSlopes(c.x, c.gamma, c.gammaSlopes);
    hermiteSlopes(c.x, c.kerma, c.kermaSlopes);
    return c;
}

const PhotonCurves &photonCurves() {
    static const PhotonCurves curves = buildCurves();
    return curves;
}

} // namespace

PhotonConstantSums computePhotonConstants(std::span<const decaydata::PhotonLine> photons) {
    const PhotonCurves &c = photonCurves();
    std::vector<double> points(photons.size());
    for (std::size_t i = 0; i < photons.size(); ++i)
        points[i] = photons[i].logEnergy;
    std::vector<double> lnGamma(photons.size(), 0.0);
    std::vector<double> lnKerma(photons.size(), 0.0);

    // One flag for both curves: the first evaluation checks the shared knots, the second trusts
    // them. Both see the same points, so the second status (the one kept) equals the first.
    PhotonConstantSums sums;
    bool knotsChecked = false;
    sums.ierr = hermiteEvaluate(c.x, c.gamma, c.gammaSlopes, knotsChecked, points, lnGamma);
    sums.ierr = hermiteEvaluate(c.x, c.kerma, c.kermaSlopes, knotsChecked, points, lnKerma);
    if (sums.ierr < 0) return sums;

    for (std::size_t i = 0; i < photons.size(); ++i) {
        sums.gamma += photons[i].yield * std::exp(lnGamma[i]);
        sums.kerma += photons[i].yield * std::exp(lnKerma[i]);
    }
    return sums;
}

} // namespace decaydata
