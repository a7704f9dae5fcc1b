// One radioactive-decay evaluation as an ENDF-6 decay library gives it: MF1/MT451 (library name),
// MF1/MT452 (mean number of neutrons per fission) and MF8/MT457 (half-life, average energies,
// decay modes and the spectra of the emitted radiations). Energies are in eV, as in the file.
#pragma once

#include <string>
#include <vector>

namespace decaybuild {

// Radiation types of the spectra (STYP).
namespace SpectrumType {
inline constexpr int Gamma = 0;
inline constexpr int BetaMinus = 1;
inline constexpr int ElectronCapture = 2; // EC and beta+
inline constexpr int Alpha = 4;
inline constexpr int Neutron = 5;
inline constexpr int FissionFragments = 6;
inline constexpr int Proton = 7;
inline constexpr int Electron = 8; // conversion and Auger lines, not told apart
inline constexpr int XRay = 9;     // the annihilation line among them
} // namespace SpectrumType

struct DecayMode {
    double rtyp = 0.0;       // decay type, one digit per step: 1.5 = beta- then a neutron
    double finalState = 0.0; // RFS: isomeric state of the daughter (0 ground state)
    double q_eV = 0.0;       // [eV]
    double dq_eV = 0.0;      // [eV]
    double branching = 0.0;  // BR: fraction of decays
    double dBranching = 0.0;
};

struct DiscreteLine {
    double energy_eV = 0.0;  // ER [eV]; for beta- and EC/beta+ the endpoint (EC: Q - level)
    double dEnergy_eV = 0.0; // [eV]
    double rtyp = 0.0;       // the decay mode the line belongs to
    double type = 0.0;       // transition type; for betas 1 allowed, 2 and 3 unique forbidden
    double ri = 0.0;         // relative intensity (absolute = RI x FD)
    double dri = 0.0;
    double ris = 0.0; // gamma: internal pair formation; EC/beta+: positron intensity
    double dris = 0.0;
    double ricc = 0.0; // total internal conversion coefficient (NT = 12)
    double dricc = 0.0;
    double rick = 0.0; // K-shell conversion coefficient
    double drick = 0.0;
    double ricl = 0.0; // L-shell conversion coefficient
    double dricl = 0.0;
    int valueCount = 0; // NT: values given (6 or 12)
};

struct ContinuousSpectrum {
    double rtyp = 0.0;
    int covarianceFlag = 0;          // LCOV
    std::vector<long long> rangeEnd; // NBT
    std::vector<long long> law;      // INT
    std::vector<double> energy_eV;   // [eV]
    std::vector<double> probability; // RP(E) [per eV], normalised by FC
    std::vector<double> covariance;  // the LIST that follows when LCOV != 0, as given
    long long covarianceLB = 0;      // the LB of that LIST
};

struct DecaySpectrum {
    int styp = 0;           // radiation type (SpectrumType)
    double stypValue = 0.0; // STYP as written
    int lcon = 0;           // 0 discrete, 1 continuous, 2 both
    double fd = 0.0;        // discrete normalisation factor
    double dfd = 0.0;
    double erav_eV = 0.0; // average energy per decay [eV]
    double derav_eV = 0.0;
    double fc = 0.0; // continuum normalisation factor
    double dfc = 0.0;
    std::vector<DiscreteLine> lines;
    bool hasContinuum = false;
    ContinuousSpectrum continuum;
};

struct DecayEvaluation {
    std::string fileName;
    long long firstLine = 0; // line of the MF8/MT457 HEAD record (1-based)
    int mat = 0;
    double za = 0.0;         // 1000 Z + A
    double awr = 0.0;        // mass in neutron masses
    int lis = 0;             // state number of the level
    int liso = 0;            // isomeric state number (0 ground state, 1 m, 2 n, 3 o)
    int nst = 0;             // 1 stable, 0 radioactive
    double halfLife_s = 0.0; // [s]; 0 unknown
    double dHalfLife_s = 0.0;
    std::vector<double> averageEnergies_eV; // E_LP, dE, E_EM, dE, E_HP, dE, ... [eV]
    double spin = 0.0;
    double parity = 0.0;
    std::vector<DecayMode> modes;
    std::vector<DecaySpectrum> spectra;
    bool hasNubar = false;
    double nubar = 0.0;      // MF1/MT452 at the lowest energy: neutrons per fission
    std::string libraryText; // MF1/MT451: library and version, e.g. "ENDF/B-VII.1"

    int z() const { return static_cast<int>(za + 0.5) / 1000; }
    int a() const { return static_cast<int>(za + 0.5) % 1000; }
    double averageEnergy(std::size_t k) const { // E_LP (0), E_EM (1), E_HP (2) [eV]
        return 2 * k < averageEnergies_eV.size() ? averageEnergies_eV[2 * k] : 0.0;
    }
};

} // namespace decaybuild
