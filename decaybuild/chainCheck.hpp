// The decay chains of a data set as the programs will build them: which parents the chain tables
// cannot hold, which chains the completion of the chain construction changed, and the longest
// chain. The construction runs on the index lines in memory.
#pragma once

#include <string>
#include <vector>

#include "decaybuild/assembleDataSet.hpp"

namespace decaybuild {

struct ChainRefusal {
    std::size_t nuclide = 0;     // position in DataSet::nuclides
    bool tooManyPending = false; // refused for its pending branches rather than its members
};

struct ChainSurvey {
    std::vector<ChainRefusal> refusals;
    int completed = 0;       // chains to which completion added members or links
    int addedMembers = 0;    // members added over all chains
    std::size_t longest = 0; // nuclide with the longest chain
    int longestCount = 0;    // its members (fission members included)
};

// Builds the chain of every nuclide of the set. Returns false with a message when a chain cannot
// be built for another reason than its length (the index the set would write is damaged).
bool surveyChains(const DataSet &set, ChainSurvey &survey, std::string &message);

// Puts the survey's figures into the set, for the build report.
void recordChainSurvey(const ChainSurvey &survey, DataSet &set);

} // namespace decaybuild
