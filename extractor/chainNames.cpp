// The member names of a chain, built by the shared chain construction into the extractor's own
// chain tables (kept between calls, so that their storage is reused).
#include "extractor/chainNames.hpp"

#include "chainbuild/buildChain.hpp"
#include "chainbuild/indexChainSource.hpp"
#include "common/nuclideName.hpp"
#include "decaydata/recordLayouts.hpp"

namespace extractor {

ChainNames chainMemberNames(const platform::RecordFile &index, std::string_view parentName) {
    ChainNames result;
    static chainbuild::ChainTables tables;
    const chainbuild::BuildResult built = chainbuild::buildChain(
        chainbuild::IndexChainSource(index),
        chainbuild::padded(common::trimBlanks(parentName), decaydata::NameWidth), tables);
    switch (built.status) {
    case chainbuild::BuildStatus::Built:
        break;
    case chainbuild::BuildStatus::ParentNotFound:
        result.status = ChainStatus::NotInIndex;
        return result;
    case chainbuild::BuildStatus::TooManyMembers:
    case chainbuild::BuildStatus::TooManyPending:
        result.status = ChainStatus::TooLong;
        return result;
    case chainbuild::BuildStatus::DamagedIndex:
        result.status = ChainStatus::Damaged;
        result.message = built.problem;
        return result;
    }
    result.status = ChainStatus::Built;
    for (int k = 1; k <= built.count; ++k)
        result.names.push_back(tables.member[static_cast<std::size_t>(k)].name);
    return result;
}

} // namespace extractor
