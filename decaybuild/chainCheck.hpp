// Which parents of a data set the chain program cannot follow: its construction holds at most
// MaxChainPositions members and as many pending branches, and refuses longer chains with a
// message. The check runs the chain program's own construction on the index as written.
#pragma once

#include <string>
#include <vector>

#include "decaybuild/assembleDataSet.hpp"

namespace decaybuild {

struct ChainRefusal {
    std::size_t nuclide = 0;     // position in DataSet::nuclides
    bool tooManyPending = false; // refused for its pending branches rather than its members
};

// Runs the chain construction for every nuclide of the set on a temporary copy of its index
// file. Returns false with a message when the copy cannot be written or read.
bool findChainRefusals(const DataSet &set, std::vector<ChainRefusal> &refusals,
                       std::string &message);

} // namespace decaybuild
