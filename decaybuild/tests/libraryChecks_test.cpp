// Checks on the whole evaluated decay library beside the repository (ENDF/B-VII.1, 3821
// evaluations). The figures in brackets in the comments were measured with this builder; the gates
// are those the data set must meet. Skipped when the library is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/timest.hpp"
#include "decaybuild/assembleDataSet.hpp"
#include "decaybuild/chainCheck.hpp"
#include "decaybuild/libraryChecks.hpp"
#include "decaybuild/readLibrary.hpp"
#include "decaybuild/writeDataSet.hpp"
#include "decaydata/dataSetIdentity.hpp"
#include "decaydata/readBetaSpectrum.hpp"
#include "decaydata/readRadiations.hpp"
#include "decaydata/recordLayouts.hpp"
#include "summary/meanBetaEnergy.hpp"
#include "tests/support/tempTree.hpp"

using namespace decaybuild;

namespace {

struct LibraryBuild {
    LibraryContents library;
    DataSet set;
    std::vector<std::string> problems;
    ChainSurvey chains;
    testsupport::TempTree tree;
    platform::RecordFile index, radiation, beta;
};

class WholeLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string dir = DECAYBUILD_LIBRARY_DIR;
        if (dir.empty() || !std::filesystem::is_directory(dir)) return;
        build_ = std::make_unique<LibraryBuild>();
        LibraryBuild &b = *build_;
        std::string message;
        if (!readLibrary({dir}, 2, b.library, message)) {
            ADD_FAILURE() << message;
            return;
        }
        b.problems = b.library.problems;
        b.set = assembleDataSet(b.library.evaluations, 2, b.problems);
        if (!surveyChains(b.set, b.chains, message)) ADD_FAILURE() << message;
        if (!writeFilesAtomically(b.tree.root().string(), dataSetFiles(b.set, "lib"), message))
            ADD_FAILURE() << message;
        b.index.open((b.tree.root() / "lib.ndx").string(), decaydata::IndexRecordLength);
        b.radiation.open((b.tree.root() / "lib.rad").string(), decaydata::RadiationRecordLength);
        b.beta.open((b.tree.root() / "lib.bet").string(), decaydata::BetaRecordLength);
    }
    static void TearDownTestSuite() { build_.reset(); }
    void SetUp() override {
        if (!build_) GTEST_SKIP() << "the evaluated decay library is not beside the repository";
    }
    static std::unique_ptr<LibraryBuild> build_;
};

std::unique_ptr<LibraryBuild> WholeLibrary::build_;

} // namespace

// The whole library is built once per test (each test runs in a process of its own under
// CTest), so the checks are grouped into three tests.
TEST_F(WholeLibrary, FiguresOfTheLibrary) {
    {
        SCOPED_TRACE("ReadsEveryEvaluation");
        const LibraryBuild &b = *build_;
        EXPECT_EQ(b.library.files, 3821);
        EXPECT_EQ(b.library.evaluations.size(), 3821u);
        EXPECT_TRUE(b.problems.empty()) << b.problems.front();
        EXPECT_EQ(b.set.libraryText, "ENDF/B-VII.1");
        EXPECT_EQ(shortLibraryName(b.set.libraryText), "endf71");
        // 3576 radioactive evaluations, 14 of them with an unknown half-life; 245 stable.
        EXPECT_EQ(b.set.stableEvaluations, 245);
        EXPECT_EQ(b.set.unknownHalfLife.size(), 14u);
        EXPECT_NE(std::find(b.set.unknownHalfLife.begin(), b.set.unknownHalfLife.end(), "Te-123 "),
                  b.set.unknownHalfLife.end());
        EXPECT_EQ(b.set.rows.size(), 3562u);
        EXPECT_TRUE(b.set.duplicates.empty());
        EXPECT_EQ(b.set.moreThanThreeDaughters.size(), 18u);
        const CheckFigures f = checkFigures(b.set);
        EXPECT_EQ(f.fission, 124);
        EXPECT_EQ(f.betaContinuumWithin05.nuclides, 280);
        EXPECT_EQ(f.gammaContinuumWithin1.nuclides, 280);
        // 1588 radioactive evaluations have no spectra; 13 of them have an unknown half-life.
        EXPECT_EQ(f.fromAverages, 1575);
    }
    {
        SCOPED_TRACE("BetaEnergiesAgreeWithTheEvaluations");
        const CheckFigures f = checkFigures(build_->set);
        // Discrete beta- branches: [91.3 % within 1 %, 96.9 % within 5 %, median 0.11 %].
        EXPECT_GE(f.betaWithin1.share(), 0.89);
        EXPECT_GE(f.betaWithin5.share(), 0.95);
        EXPECT_LE(f.betaMedian, 0.0015);
        // Positrons: [88.6 % within 1 %].
        EXPECT_GE(f.positronWithin1.share(), 0.87);
        // Beta- continua read lin-lin: [100 % within 0.5 %].
        EXPECT_GE(f.betaContinuumWithin05.share(), 0.99);
        // Gamma continua read lin-lin: [all 280 within 0.4 %].
        EXPECT_GE(f.gammaContinuumWithin1.share(), 0.99);
    }
    {
        SCOPED_TRACE("ShapesTheFileDoesNotEncodeAreTakenWhereTheyFit");
        // K-40, Cl-36 and Nb-94 have measured shape factors: 9 to 22 % off with their TYPE shape,
        // within 1 % with a higher unique order. Tc-99 stays with its allowed shape although its
        // file mean (55.2 keV) is below any shape.
        for (const NuclideBuild &n : nuclidesOf(build_->set)) {
            if (n.name == "K-40   " || n.name == "Cl-36  " || n.name == "Nb-94  ") {
                SCOPED_TRACE(n.name);
                EXPECT_NE(n.betaShapeNote.find("taken as unique order"), std::string::npos);
                EXPECT_LT(std::fabs(n.betaMinus.relativeDifference()), 0.01);
            }
            if (n.name == "Tc-99  ") {
                EXPECT_NE(n.betaShapeNote.find("no unique order"), std::string::npos);
                EXPECT_NEAR(n.betaMinus.computed_MeV, 0.0846, 0.0005);
            }
        }
    }
    {
        SCOPED_TRACE("ConversionElectronsAndEnergyBalance");
        const CheckFigures f = checkFigures(build_->set);
        // Conversion electrons per decay against sum FD RI alpha_total: [84.5 %]; chance rate of
        // the classification [4.0 %].
        EXPECT_GE(f.conversionWithin5.share(), 0.84);
        EXPECT_LE(f.chanceRate(), 0.05);
        // Photon energy within 2 % of the gamma and X-ray ERAV [100 %]; electron energy within 1 %
        // of the beta-, EC/beta+ and electron ERAV [94.9 %].
        EXPECT_GE(f.photonWithin2.share(), 0.97);
        EXPECT_GE(f.electronWithin1.share(), 0.93);
    }
    {
        SCOPED_TRACE("EveryChainIsCompleteAndFits");
        // Every chain of the library fits the chain tables; the longest is Au-172's with 120
        // members. The first construction step misses members or links in several hundred
        // chains, which completion adds.
        const LibraryBuild &b = *build_;
        EXPECT_TRUE(b.chains.refusals.empty());
        EXPECT_EQ(b.set.rows[b.chains.longest].nuclide.name, "Au-172 ");
        EXPECT_EQ(b.chains.longestCount, 120);
        EXPECT_GT(b.chains.completed, 500);
        EXPECT_LT(b.chains.completed, 1000);
    }
}

TEST_F(WholeLibrary, WrittenFilesAreConsistent) {
    {
        SCOPED_TRACE("WrittenSpectraKeepTheirMeanEnergy");
        // The mean of each written spectrum, integrated over its points as the summary program does
        // it (monotone cubic Hermite), against the branch-weighted mean of the exact shapes
        // [all 1493 within 0.3 %].
        const LibraryBuild &b = *build_;
        int spectra = 0, within = 0;
        for (std::size_t i = 0; i < b.set.rows.size(); ++i) {
            const NuclideBuild &n = b.set.rows[i].nuclide;
            if (!n.hasSpectrum) continue;
            decaydata::BetaSpectrum s;
            const auto read = decaydata::readBetaSpectrum(b.beta, b.set.rows[i].betaPointer,
                                                          b.set.rows[i].counts.betaPoints, s);
            ASSERT_TRUE(read.ok) << n.name << ": " << read.message;
            const summary::BetaMean mean = summary::computeMeanBetaEnergy(s.energy, s.value);
            ++spectra;
            if (mean.status == summary::BetaMeanStatus::Defined &&
                std::fabs(mean.mean / n.spectrumMean_MeV - 1.0) <= 0.02)
                ++within;
        }
        EXPECT_GT(spectra, 1400);
        EXPECT_GE(static_cast<double>(within) / spectra, 0.95) << within << " of " << spectra;
    }
    {
        SCOPED_TRACE("TheIndexIsConsistent");
        const LibraryBuild &b = *build_;
        const long long last = static_cast<long long>(b.set.rows.size()) + 1;
        EXPECT_EQ(b.index.recordCount(), last);
        // The set's identity: record counts and stamp as its files and INI file hold them.
        EXPECT_EQ(decaydata::dataSetIdentityScreen(b.index, &b.radiation, &b.beta,
                                                   (b.tree.root() / "orvane.ini").string())
                      .lines,
                  std::vector<std::string>{});
        for (std::size_t i = 0; i < b.set.rows.size(); ++i) {
            const NuclideBuild &n = b.set.rows[i].nuclide;
            SCOPED_TRACE(n.name);
            if (i > 0) {
                EXPECT_LT(b.set.rows[i - 1].nuclide.name, n.name);
            }
            for (const DaughterSlot &d : b.set.rows[i].daughters)
                EXPECT_TRUE(d.record == 0 || d.record == FissionRecordNumber ||
                            (d.record >= 2 && d.record <= last));
            const NuclideCounts &c = b.set.rows[i].counts;
            EXPECT_LE(b.set.rows[i].radiationPointer + c.radiationRecords,
                      b.radiation.recordCount());
            if (c.betaPoints > 0) {
                EXPECT_GE(c.betaPoints, 2);
                EXPECT_LE(c.betaPoints, decaydata::BetaGridPoints);
                EXPECT_LE(b.set.rows[i].betaPointer + 1 + c.betaPoints, b.beta.recordCount());
            }
            // The half-life as written converts back to the evaluation's.
            std::string_view record;
            std::string error;
            ASSERT_TRUE(b.index.read(static_cast<long long>(i) + 2, record, error));
            const std::string value(
                decaydata::fieldText(record, decaydata::IndexField::HalfLifeValue));
            const std::string unit(
                decaydata::fieldText(record, decaydata::IndexField::HalfLifeUnit));
            EXPECT_NEAR(common::Timest(value, unit).value / n.halfLife_s, 1.0, 1e-6);
            // The photon list is large enough for the summary program's reading.
            const decaydata::RadiationSummary r =
                decaydata::readRadiations(b.index, b.radiation, static_cast<long long>(i) + 2);
            EXPECT_TRUE(r.complete);
            EXPECT_LE(static_cast<long long>(r.photons.size()), c.photonListSize);
        }
    }
}

TEST_F(WholeLibrary, ASecondBuildIsIdentical) {
    const LibraryBuild &b = *build_;
    std::vector<std::string> problems;
    const DataSet again = assembleDataSet(b.library.evaluations, 1, problems);
    EXPECT_EQ(again.indexLines, b.set.indexLines);
    EXPECT_EQ(again.radiationLines, b.set.radiationLines);
    EXPECT_EQ(again.betaLines, b.set.betaLines);
}
