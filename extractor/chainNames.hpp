// The members of a nuclide's decay chain, by name, in parent-before-daughter order: what the
// extractor needs of the chain construction to widen a pick by its radioactive daughters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/recordFile.hpp"

namespace extractor {

enum class ChainStatus {
    Built,      // names holds the chain
    NotInIndex, // the parent is not in the index file: no names
    TooLong,    // the chain needs more than the chain tables hold: no names
    Damaged     // a record could not be read (message says which): no names
};

struct ChainNames {
    ChainStatus status = ChainStatus::NotInIndex;
    // 7-character blank-padded names, the parent first, every parent before its daughters; the
    // spontaneous-fission pseudo-member is named "Sf" (padded) like in the chain program.
    std::vector<std::string> names;
    std::string message;
};

// Builds the chain of parentName (index form, blanks at either end ignored) with the chain
// construction of the chain program, and orders it when it branched. Only the names are kept.
ChainNames chainMemberNames(const platform::RecordFile &index, std::string_view parentName);

} // namespace extractor
