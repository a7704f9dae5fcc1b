// Conversion electron classification with xraylib binding energies.
#include "decaybuild/electronLines.hpp"

#include <xraylib.h>

#include <algorithm>
#include <array>
#include <mutex>

#include "decaybuild/nuclideNames.hpp"

namespace decaybuild {

namespace {

using BindingTable = std::array<std::array<double, SubshellCount>, HighestElement + 1>;

// Binding energies in eV, filled once (xraylib's EdgeEnergy in keV; missing entries are 0).
const BindingTable &bindingTable() {
    static BindingTable table{};
    static std::once_flag filled;
    std::call_once(filled, [] {
        for (int z = 1; z <= HighestElement; ++z)
            for (int s = 0; s < SubshellCount; ++s) {
                xrl_error *error = nullptr;
                const double e = EdgeEnergy(z, s, &error);
                if (error != nullptr) {
                    xrl_error_free(error);
                    continue;
                }
                table[static_cast<std::size_t>(z)][static_cast<std::size_t>(s)] = e * 1000.0;
            }
    });
    return table;
}

} // namespace

double bindingEnergy_eV(int z, int subshell) {
    if (z < 1 || z > HighestElement || subshell < 0 || subshell >= SubshellCount) return 0.0;
    return bindingTable()[static_cast<std::size_t>(z)][static_cast<std::size_t>(subshell)];
}

GammaIndex indexGammas(const std::vector<GammaLine> &gammas, double kEdgeLimit_eV) {
    GammaIndex index;
    index.kEdgeLimit_eV = kEdgeLimit_eV;
    for (const GammaLine &g : gammas) {
        auto atom = std::find_if(index.atoms.begin(), index.atoms.end(),
                                 [&](const GammaIndex::Atom &a) { return a.z == g.atomZ; });
        if (atom == index.atoms.end()) {
            index.atoms.push_back(GammaIndex::Atom{g.atomZ, {}});
            atom = index.atoms.end() - 1;
        }
        atom->energies_eV.push_back(g.energy_eV);
    }
    for (GammaIndex::Atom &a : index.atoms)
        std::sort(a.energies_eV.begin(), a.energies_eV.end());
    return index;
}

ElectronKind classifyElectron(double energy_eV, const GammaIndex &gammas) {
    // For every emitting atom and every subshell: is there a gamma ray at E + binding?
    for (const GammaIndex::Atom &atom : gammas.atoms) {
        for (int s = 0; s < SubshellCount; ++s) {
            const double binding = bindingEnergy_eV(atom.z, s);
            if (binding <= 0.0) continue;
            const double target = energy_eV + binding;
            const auto it = std::lower_bound(atom.energies_eV.begin(), atom.energies_eV.end(),
                                             target - ConversionTolerance_eV);
            if (it != atom.energies_eV.end() && *it <= target + ConversionTolerance_eV)
                return ElectronKind::Conversion;
        }
    }
    return energy_eV > gammas.kEdgeLimit_eV ? ElectronKind::UnmatchedAboveK : ElectronKind::Auger;
}

ElectronKind classifyElectron(double energy_eV, const std::vector<GammaLine> &gammas,
                              double kEdgeLimit_eV) {
    return classifyElectron(energy_eV, indexGammas(gammas, kEdgeLimit_eV));
}

} // namespace decaybuild
