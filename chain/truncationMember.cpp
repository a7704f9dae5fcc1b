#include "chain/truncationMember.hpp"

#include <algorithm>

namespace chain {

namespace {

int typeMember(const std::vector<double> &cumulative, std::size_t m) {
    if (m >= cumulative.size()) return 1;
    const double total = cumulative[m];
    if (!(total > 0.0)) return 1;
    for (std::size_t j = m - 1; j >= 1; --j)
        if (cumulative[j] < TruncationShare * total) return static_cast<int>(j + 1);
    return 1;
}

} // namespace

int truncationMember(const CumulativeEnergies &energies, int m) {
    if (m <= 1) return 1;
    const auto last = static_cast<std::size_t>(m);
    return std::max({typeMember(energies.alpha, last), typeMember(energies.electron, last),
                     typeMember(energies.photon, last)});
}

int assessedMemberCount(const ChainTables &chain) {
    int m = std::min(chain.count, static_cast<int>(chain.member.size()) - 1);
    while (m > 1 && isFissionMember(chain.member[static_cast<std::size_t>(m)].name))
        --m;
    return m;
}

} // namespace chain
