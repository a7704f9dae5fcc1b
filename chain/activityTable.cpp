#include "chain/activityTable.hpp"

#include <string>

#include "chain/runChain.hpp"
#include "common/nuclideName.hpp"
#include "common/numberMask.hpp"
#include "platform/console.hpp"

namespace chain {

namespace {
constexpr double SecondsPerDay = 86400.0;
}

void printActivityTable(const ChainTables &chain, const ParentLists &lists,
                        std::string_view parentField, CumulativeEnergies &energies) {
    platform::printLine(std::string(common::trimBlanks(parentField)) +
                        ": Activity, Transformations, & Cumulative Energies (MeV) at 100y");
    platform::printLine("   Nuclide     T1/2    A(t)/Ao  intA/Ao(d) Ealpha    Ebeta     Egamma");
    double alpha = 0.0;    // [MeV per Bq of initial parent activity]
    double electron = 0.0; // [MeV per Bq]
    double photon = 0.0;   // [MeV per Bq]
    for (int i = 1; i <= chain.count && i <= MaxChainPositions; ++i) {
        const auto position = static_cast<std::size_t>(i);
        const ChainMember &member = chain.member[position];
        if (isFissionMember(member.name)) continue;
        const MemberActivity solved = solveMemberActivity(chain, lists, i, SolutionTime);
        // Transformations [Bq d per Bq] x 86400 s/d x MeV per decay.
        const double transformations = solved.integral * SecondsPerDay;
        alpha += transformations * member.alphaEnergy;
        electron += transformations * member.electronEnergy;
        photon += transformations * member.photonEnergy;
        platform::printLine(common::formatWhole(i, 2) + " " + member.name + " " +
                            member.halfLifeText + member.halfLifeUnit +
                            common::mask3(solved.activityRatio) + common::mask3(solved.integral) +
                            common::mask3(alpha) + common::mask3(electron) + common::mask3(photon));
        energies.alpha[position] = alpha;
        energies.electron[position] = electron;
        energies.photon[position] = photon;
    }
}

} // namespace chain
