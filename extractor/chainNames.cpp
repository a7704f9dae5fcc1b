// The member names of a chain, built by the chain program's construction into the program-wide
// chain tables and put in parent-before-daughter order.
#include "extractor/chainNames.hpp"

#include <span>

#include "chain/buildChain.hpp"
#include "chain/chainTables.hpp"
#include "common/nuclideName.hpp"
#include "common/orderChain.hpp"

namespace extractor {

ChainNames chainMemberNames(const platform::RecordFile &index, std::string_view parentName) {
    ChainNames result;
    chain::ChainTables &tables = chain::chainTables();
    const chain::BuildResult built = chain::buildChain(
        index, chain::padded(common::trimBlanks(parentName), common::NameWidth), tables);
    switch (built.status) {
    case chain::BuildStatus::Built:
        break;
    case chain::BuildStatus::ParentNotFound:
        result.status = ChainStatus::NotInIndex;
        return result;
    case chain::BuildStatus::TooManyMembers:
    case chain::BuildStatus::TooManyPending:
        result.status = ChainStatus::TooLong;
        return result;
    case chain::BuildStatus::DamagedIndex:
        result.status = ChainStatus::Damaged;
        result.message = built.problem;
        return result;
    }
    if (built.branched)
        common::orderChain(std::span<chain::ChainMember>(tables.member), tables.branch,
                           built.count);
    result.status = ChainStatus::Built;
    for (int k = 1; k <= built.count; ++k)
        result.names.push_back(tables.member[static_cast<std::size_t>(k)].name);
    return result;
}

} // namespace extractor
