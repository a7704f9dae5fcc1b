// Conversion electron classification with xraylib binding energies.
#include "decaybuild/electronLines.hpp"

#include <xraylib.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

#include "decaybuild/nuclideNames.hpp"

namespace decaybuild {

namespace {

// The subshells of the L, M, N, O and P shells, in xraylib's numbering.
constexpr std::array<std::pair<int, int>, 5> ShellSubshells{
    {{1, 3}, {4, 8}, {9, 15}, {16, 22}, {23, 27}}};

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
            index.atoms.push_back(GammaIndex::Atom{g.atomZ, {}, {}});
            atom = index.atoms.end() - 1;
        }
        atom->energies_eV.push_back(g.energy_eV);
        if (g.conversionElectrons > 0.0)
            atom->converting.emplace_back(g.energy_eV, g.conversionElectrons);
    }
    for (GammaIndex::Atom &a : index.atoms) {
        std::sort(a.energies_eV.begin(), a.energies_eV.end());
        std::sort(a.converting.begin(), a.converting.end());
    }
    return index;
}

ElectronKind classifyElectron(double energy_eV, const GammaIndex &gammas, double intensity) {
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
    // A gamma ray at E + binding, the binding within the span of one shell, with conversion
    // electrons enough for the line.
    if (intensity > 0.0)
        for (const GammaIndex::Atom &atom : gammas.atoms) {
            for (const auto &[first, last] : ShellSubshells) {
                double low = 0.0, high = 0.0;
                for (int s = first; s <= last; ++s) {
                    const double binding = bindingEnergy_eV(atom.z, s);
                    if (binding <= 0.0) continue;
                    low = low > 0.0 ? std::min(low, binding) : binding;
                    high = std::max(high, binding);
                }
                if (high <= 0.0) continue;
                const double from = energy_eV + low * (1.0 - ShellMargin);
                const double to = energy_eV + high * (1.0 + ShellMargin);
                for (auto it = std::lower_bound(atom.converting.begin(), atom.converting.end(),
                                                std::make_pair(from, 0.0));
                     it != atom.converting.end() && it->first <= to; ++it)
                    if (intensity <= ShellIntensityMargin * it->second)
                        return ElectronKind::ConversionByShell;
            }
        }
    return energy_eV > gammas.kEdgeLimit_eV ? ElectronKind::UnmatchedAboveK : ElectronKind::Auger;
}

ElectronKind classifyElectron(double energy_eV, const std::vector<GammaLine> &gammas,
                              double kEdgeLimit_eV) {
    return classifyElectron(energy_eV, indexGammas(gammas, kEdgeLimit_eV));
}

} // namespace decaybuild
