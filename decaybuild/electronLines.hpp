// Conversion electrons and Auger electrons. The decay library lists both in one electron spectrum
// without telling them apart. The rules, by the strength of the evidence, first that applies:
//  1. Subshell: the line's energy equals the energy of a gamma ray of the same decay less the
//     binding energy of one subshell (K, L1 to L3, M1 to M5, N1 to N7, O1 to O7, P1 to P5) of the
//     atom that emits the gamma ray, within ConversionTolerance_eV.
//  2. Shell: the line lies below a gamma ray by a binding energy within the span of one shell's
//     subshells (L1 to L3, M1 to M5, N1 to N7, O1 to O7, P1 to P5), widened by ShellMargin of the
//     binding energy, and the file's conversion coefficient of that gamma ray gives at least as
//     many conversion electrons as the line carries (FD RI alpha_total >= the line's intensity,
//     with ShellIntensityMargin): a range of energies alone would take many Auger lines. The
//     evaluations of heavy nuclides give a line per shell, or per pair of subshells, at binding
//     energies of their own sources: Cf-252's 43.40 keV gamma ray of Cm-248 is converted in lines
//     at 19.62, 24.47 and 38.01 keV, 23.78, 18.93 and 5.39 keV below it, where xraylib has
//     L2 23.651, L3 18.970 and M1 to M5 6.337 to 4.009 keV; rule 1 misses them all.
//  3. Auger: below the K binding energy of every atom of the decay.
//  4. Otherwise too fast for an Auger electron: written as a conversion electron.
// The emitting atom's Z follows from the decay mode (RTYP) of the gamma ray. Binding energies are
// those of xraylib (T. Schoonjans et al., Spectrochim. Acta B 66 (2011) 776).
#pragma once

#include <utility>
#include <vector>

namespace decaybuild {

inline constexpr double ConversionTolerance_eV = 10.0;
inline constexpr double ShellMargin = 0.01;          // relative, on the edges of a shell's span
inline constexpr double ShellIntensityMargin = 1.05; // on the gamma ray's conversion electrons

// Binding energy [eV] of subshell s (0 K, 1 L1, ... 27 P5) of element z; 0 when xraylib has none.
double bindingEnergy_eV(int z, int subshell);
inline constexpr int SubshellCount = 28;

struct GammaLine {
    double energy_eV = 0.0;
    int atomZ = 0;                    // the atom that emits it (the daughter of its decay mode)
    double conversionElectrons = 0.0; // FD RI alpha_total [per decay]; 0 when not given
};

enum class ElectronKind {
    Conversion,        // rule 1: a gamma ray less a subshell binding energy
    ConversionByShell, // rule 2: a converted gamma ray less a binding energy of one shell
    Auger,             // rule 3: matches none, below the K binding energy of every atom concerned
    UnmatchedAboveK    // matches none but is too fast for an Auger electron
};

// The gamma rays of one decay grouped by the atom that emits them, each group sorted by energy.
struct GammaIndex {
    struct Atom {
        int z = 0;
        std::vector<double> energies_eV; // ascending
        // Those with a conversion coefficient, ascending: (energy [eV], conversion electrons
        // per decay).
        std::vector<std::pair<double, double>> converting;
    };
    std::vector<Atom> atoms;
    double kEdgeLimit_eV = 0.0; // the largest K binding energy of the atoms of the decay
};

// Groups the gamma rays; kEdgeLimit_eV as for classifyElectron.
GammaIndex indexGammas(const std::vector<GammaLine> &gammas, double kEdgeLimit_eV);

// Classifies an electron line of energy_eV and intensity (per decay; 0 when unknown, which
// leaves rule 2 out) against the gamma rays of its decay.
ElectronKind classifyElectron(double energy_eV, const GammaIndex &gammas, double intensity = 0.0);

// The same from the gamma rays themselves (any order). kEdgeLimit_eV is the largest K binding
// energy of the atoms that take part in the decay.
ElectronKind classifyElectron(double energy_eV, const std::vector<GammaLine> &gammas,
                              double kEdgeLimit_eV);

} // namespace decaybuild
