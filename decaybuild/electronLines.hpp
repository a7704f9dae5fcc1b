// Conversion electrons and Auger electrons. The decay library lists both in one electron spectrum
// without telling them apart; an electron line is taken as a conversion line when its energy
// equals the energy of a gamma ray of the same decay less the binding energy of one subshell (K,
// L1 to L3, M1 to M5, N1 to N7, O1 to O7, P1 to P5) of the atom that emits the gamma ray, within
// ConversionTolerance_eV. That atom's Z follows from the decay mode (RTYP) of the gamma ray.
// Binding energies are those of xraylib (T. Schoonjans et al., Spectrochim. Acta B 66 (2011) 776).
#pragma once

#include <vector>

namespace decaybuild {

inline constexpr double ConversionTolerance_eV = 10.0;

// Binding energy [eV] of subshell s (0 K, 1 L1, ... 27 P5) of element z; 0 when xraylib has none.
double bindingEnergy_eV(int z, int subshell);
inline constexpr int SubshellCount = 28;

struct GammaLine {
    double energy_eV = 0.0;
    int atomZ = 0; // the atom that emits it (the daughter of its decay mode)
};

enum class ElectronKind {
    Conversion,     // matches a gamma ray less a subshell binding energy
    Auger,          // matches none and lies below the K binding energy of every atom concerned
    UnmatchedAboveK // matches none but is too fast for an Auger electron
};

// The gamma rays of one decay grouped by the atom that emits them, each group sorted by energy.
struct GammaIndex {
    struct Atom {
        int z = 0;
        std::vector<double> energies_eV; // ascending
    };
    std::vector<Atom> atoms;
    double kEdgeLimit_eV = 0.0; // the largest K binding energy of the atoms of the decay
};

// Groups the gamma rays; kEdgeLimit_eV as for classifyElectron.
GammaIndex indexGammas(const std::vector<GammaLine> &gammas, double kEdgeLimit_eV);

// Classifies an electron line of energy_eV against the gamma rays of its decay.
ElectronKind classifyElectron(double energy_eV, const GammaIndex &gammas);

// The same from the gamma rays themselves (any order). kEdgeLimit_eV is the largest K binding
// energy of the atoms that take part in the decay.
ElectronKind classifyElectron(double energy_eV, const std::vector<GammaLine> &gammas,
                              double kEdgeLimit_eV);

} // namespace decaybuild
