// Chain construction over the index lines of the data set.
#include "decaybuild/chainCheck.hpp"

#include "chainbuild/buildChain.hpp"
#include "chainbuild/indexChainSource.hpp"

namespace decaybuild {

bool surveyChains(const DataSet &set, ChainSurvey &survey, std::string &message) {
    survey = ChainSurvey{};
    const chainbuild::IndexLinesSource source(set.indexLines);
    chainbuild::ChainTables tables;
    for (std::size_t i = 0; i < set.rows.size(); ++i) {
        const chainbuild::BuildResult r =
            chainbuild::constructChain(source, set.rows[i].nuclide.name, tables);
        switch (r.status) {
        case chainbuild::BuildStatus::Built:
            if (r.completed()) {
                ++survey.completed;
                survey.addedMembers += r.addedMembers;
            }
            if (r.count > survey.longestCount) {
                survey.longestCount = r.count;
                survey.longest = i;
            }
            break;
        case chainbuild::BuildStatus::TooManyMembers:
            survey.refusals.push_back(ChainRefusal{i, false});
            break;
        case chainbuild::BuildStatus::TooManyPending:
            survey.refusals.push_back(ChainRefusal{i, true});
            break;
        default:
            message = "chain of " + set.rows[i].nuclide.name + ": " + r.problem;
            return false;
        }
    }
    return true;
}

void recordChainSurvey(const ChainSurvey &survey, DataSet &set) {
    for (NuclideRow &row : set.rows)
        row.chainRefused = false;
    for (const ChainRefusal &r : survey.refusals)
        set.rows[r.nuclide].chainRefused = true;
    set.completedChains = survey.completed;
    set.completedMembers = survey.addedMembers;
    set.longestChain = survey.longestCount;
    set.longestChainParent =
        survey.longest < set.rows.size() ? set.rows[survey.longest].nuclide.name : std::string();
}

} // namespace decaybuild
