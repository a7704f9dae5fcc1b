// The spontaneous-fission emission model. The charge excess D = 92 A / 236 + 5.98 - Z measures how
// far the nucleus lies from the charge-to-mass ratio of U-236, shifted by about six charges; the
// fission products carry that excess away by beta decay, so the delayed photons and the betas scale
// with it. The fragment energy has the Z^2 / A^(1/3) form of the total kinetic energy systematics
// (V. E. Viola, K. Kwiatkowski, M. Walker, Phys. Rev. C 31 (1985) 1550), the mean neutron energy
// is Terrell's relation 0.75 + 0.65 sqrt(1 + V) MeV (J. Terrell, Phys. Rev. 113 (1959) 527), and
// the prompt photons are 8.636 per fission of 0.8847 MeV each. The constants are held in single
// precision, as the model was fitted; the arithmetic is in double precision.
#include "extractor/fissionComponents.hpp"

#include <cmath>

#include "common/elements.hpp"

namespace extractor {

namespace {

// Model constants, single precision.
constexpr float ReferenceCharge = 92.0F;         // Z of the reference nucleus U-236
constexpr float ReferenceMass = 236.0F;          // A of the reference nucleus
constexpr float ChargeShift = 5.98F;             // charge excess offset
constexpr float FragmentCoulomb = 0.0698F;       // [MeV] per Z^2 / A^(1/3)
constexpr float FragmentOffset = 10.988F;        // [MeV]
constexpr float NeutronSlope = 0.65F;            // [MeV] per sqrt(1 + V)
constexpr float NeutronOffset = 0.75F;           // [MeV]
constexpr float PromptGammasPerFission = 8.636F; // photons per fission
constexpr float PromptGammaEnergy = 0.8847F;     // [MeV]
constexpr float DelayedGammaFactor = 0.2102F;    // photons per fission per D^2
constexpr float DelayedGammaEnergy = 0.9578F;    // [MeV]
constexpr float BetaEnergyPerCharge = 0.2058F;   // [MeV] per unit of D
constexpr float FragmentsPerFission = 2.0F;
constexpr float OneThird = 1.0F / 3.0F;

double wide(float constant) {
    return static_cast<double>(constant);
}

// The digits at the start of text as a number (0 when there are none).
int leadingNumber(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || value > 100000) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

int atomicNumberOf(std::string_view symbol) {
    return common::atomicNumber(symbol);
}

FissionComponents fissionComponents(std::string_view name, double fissionYield,
                                    double neutronsPerFission) {
    FissionComponents result;
    const std::size_t dash = name.find('-');
    result.atomicNumber = atomicNumberOf(name.substr(0, dash));
    result.massNumber = dash == std::string_view::npos ? 0 : leadingNumber(name.substr(dash + 1));
    if (result.atomicNumber == 0) {
        result.status = FissionStatus::UnknownElement;
        return result;
    }
    if (result.massNumber <= 0) {
        result.status = FissionStatus::NoMassNumber;
        return result;
    }
    const double Z = result.atomicNumber;
    const double A = result.massNumber;
    const double Y = fissionYield;
    const double V = neutronsPerFission;
    const double D = wide(ReferenceCharge) * A / wide(ReferenceMass) + wide(ChargeShift) - Z;
    result.chargeExcess = D;
    result.lines[0] = {wide(FragmentsPerFission) * Y,
                       wide(FragmentCoulomb) * Z * Z / std::pow(A, wide(OneThird)) -
                           wide(FragmentOffset)};
    result.lines[1] = {Y * V, wide(NeutronOffset) + wide(NeutronSlope) * std::sqrt(1.0 + V)};
    result.lines[2] = {wide(PromptGammasPerFission) * Y, wide(PromptGammaEnergy)};
    result.lines[3] = {wide(DelayedGammaFactor) * D * D * Y, wide(DelayedGammaEnergy)};
    result.lines[4] = {Y * D, wide(BetaEnergyPerCharge) * D};
    return result;
}

} // namespace extractor
