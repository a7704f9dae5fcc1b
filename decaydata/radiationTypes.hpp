// The radiation type codes of the radiation file (column 1) and their labels: the long one of the
// summary report's table and the short one of the extracted radiation file.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace decaydata {

namespace RadiationCode {
inline constexpr int Gamma = 1;
inline constexpr int XRay = 2;
inline constexpr int Annihilation = 3;
inline constexpr int Positron = 4;
inline constexpr int BetaMinus = 5;
inline constexpr int Conversion = 6;
inline constexpr int Auger = 7;
inline constexpr int Alpha = 8;
// A spontaneous-fission record: yield = fission fraction per decay, energy = mean number of
// neutrons per fission. It is not an emission and is not counted with codes 1 to 8.
inline constexpr int Fission = 9;
} // namespace RadiationCode

inline constexpr int RadiationTypeCount = 8; // codes 1-8 are emissions

struct RadiationType {
    int code;
    std::string_view name;  // e.g. "Gamma rays"
    std::string_view label; // e.g. "g"
};

// Position = code; position 0 stands for no type (empty labels).
inline constexpr std::array<RadiationType, RadiationTypeCount + 1> RadiationTypes{{
    {0, "", ""},
    {RadiationCode::Gamma, "Gamma rays", "g"},
    {RadiationCode::XRay, "X-rays", "x"},
    {RadiationCode::Annihilation, "Annh photons", "aq"},
    {RadiationCode::Positron, "Beta +", "b+"},
    {RadiationCode::BetaMinus, "Beta -", "b-"},
    {RadiationCode::Conversion, "IC electrons", "ic"},
    {RadiationCode::Auger, "Auger electrons", "ae"},
    {RadiationCode::Alpha, "Alpha particles", "a"},
}};

constexpr bool isEmissionCode(std::int64_t code) {
    return code >= 1 && code <= RadiationTypeCount;
}
// Gamma rays, X-rays and annihilation photons.
constexpr bool isPhotonCode(std::int64_t code) {
    return code >= RadiationCode::Gamma && code <= RadiationCode::Annihilation;
}
// Positrons, beta particles, conversion and Auger electrons, alpha particles.
constexpr bool isChargedParticleCode(std::int64_t code) {
    return code >= RadiationCode::Positron && code <= RadiationCode::Alpha;
}

// The type of an emission code; the empty entry for any other code.
constexpr const RadiationType &radiationType(std::int64_t code) {
    return RadiationTypes[isEmissionCode(code) ? static_cast<std::size_t>(code) : 0];
}

static_assert(radiationType(RadiationCode::Alpha).code == RadiationCode::Alpha);
static_assert(radiationType(RadiationCode::Fission).code == 0);

} // namespace decaydata
