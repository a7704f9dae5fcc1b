// Spontaneous fission in the extracted radiation file: one fission record of the data set (the
// fission yield per decay and the mean number of neutrons per fission) becomes five emission
// lines, fission fragments, neutrons, prompt gamma rays, delayed gamma rays and the beta particles
// of the fission products, from a small fixed model of the fissioning nucleus.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace extractor {

struct FissionLine {
    double yield = 0.0;     // [per decay]
    double energyMeV = 0.0; // mean energy [MeV]
};

enum class FissionStatus {
    Ok,
    UnknownElement, // the name does not begin with an element symbol
    NoMassNumber    // no mass number after the "-": the fragment energy is undefined
};

struct FissionComponents {
    FissionStatus status = FissionStatus::Ok;
    int atomicNumber = 0; // Z
    int massNumber = 0;   // A
    double chargeExcess = 0.0;
    // Fragments, neutrons, prompt gamma rays, delayed gamma rays, fission-product beta particles.
    std::array<FissionLine, 5> lines{};
};

// The atomic number of an element symbol (H = 1 to Og = 118, exact case), 0 when unknown.
int atomicNumberOf(std::string_view symbol);

// The five lines for the nuclide name in index form (Cf-252), the fission yield per decay Y and
// the mean number of neutrons per fission V. Z comes from the element symbol before the "-", A
// from the digits after it (an isomer letter is ignored).
FissionComponents fissionComponents(std::string_view name, double fissionYield,
                                    double neutronsPerFission);

} // namespace extractor
