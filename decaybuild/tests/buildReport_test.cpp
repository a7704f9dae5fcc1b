// The build report of a small data set: what was left out and how the checks came out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "decaybuild/assembleDataSet.hpp"
#include "decaybuild/chainCheck.hpp"
#include "decaybuild/libraryChecks.hpp"
#include "decaybuild/tests/endfFixtures.hpp"
#include "decaybuild/tests/fixtureEvaluations.hpp"

using namespace decaybuild;
using namespace decaybuildtest;

namespace {

bool hasLine(const std::vector<std::string> &report, const std::string &text) {
    return std::find(report.begin(), report.end(), text) != report.end();
}

} // namespace

TEST(BuildReport, ListsWhatWasLeftOutAndTheChecks) {
    std::vector<DecayEvaluation> evaluations{evaluationOf(Cs137Tape), evaluationOf(Na22Tape),
                                             evaluationOf(Ba137mTape)};
    evaluations[2].halfLife_s = 0.0; // Ba-137m with an unknown half-life
    std::vector<std::string> problems{"bad.endf, line 7 (MAT 1, MF 8, MT 457): an example"};
    DataSet set = assembleDataSet(evaluations, 1, problems);
    ChainSurvey chains;
    std::string message;
    ASSERT_TRUE(surveyChains(set, chains, message)) << message;
    recordChainSurvey(chains, set);
    const std::vector<std::string> report = buildReport(set, 4, 4, problems, "fixture");
    std::string text;
    for (const std::string &line : report)
        text += line + "\n";
    SCOPED_TRACE(text);
    EXPECT_EQ(report[0], "decaybuild report for data set fixture (ENDF/B-VII.1)");
    EXPECT_TRUE(hasLine(report, "Files read: 4; evaluations read: 4; left out as malformed: 1"));
    EXPECT_TRUE(hasLine(report, "  bad.endf, line 7 (MAT 1, MF 8, MT 457): an example"));
    EXPECT_TRUE(hasLine(report, "Left out with an unknown half-life (0), treated as stable "
                                "daughters: 1"));
    EXPECT_TRUE(hasLine(report, "  Ba-137m"));
    EXPECT_TRUE(hasLine(report, "Nuclides written: 2"));
    EXPECT_TRUE(hasLine(report, "Longest decay chain: Cs-137, 1 members"));
    EXPECT_TRUE(hasLine(report, "Chains completed beyond the first construction step (members or "
                                "links it missed): 0, with 0 members added"));
    // Cs-137's two branches and Na-22's positrons agree with their ERAV within 1 %.
    EXPECT_TRUE(hasLine(report, "  within 1 %: 1 of 1 (100.0 %)"));
    const CheckFigures f = checkFigures(set);
    EXPECT_EQ(f.betaWithin1.nuclides, 1);
    EXPECT_EQ(f.positronWithin1.within, 1);
    EXPECT_EQ(f.longChains, 0);
}
