// Checks on the whole evaluated decay libraries beside the repository: ENDF/B-VII.1 (3821
// evaluations) and ENDF/B-VIII.1 (3821 evaluations and two text files, in a copy whose lines end
// at column 75 and whose Li-8 and Li-9 files have shifted columns). The same gates hold for both;
// the figures in brackets in the comments were measured with this builder (VII.1 / VIII.1). Each
// library's tests are skipped when it is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/timest.hpp"
#include "decaybuild/assembleDataSet.hpp"
#include "decaybuild/chainCheck.hpp"
#include "decaybuild/compareDataSets.hpp"
#include "decaybuild/libraryChecks.hpp"
#include "decaybuild/nuclideNames.hpp"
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

// What each library holds, counted by hand from its files and the builder's report.
struct LibraryFigures {
    std::string_view label;
    std::string_view directory;
    std::string_view libraryText;
    std::string_view shortName;
    int files;                              // ENDF-6 files read
    std::size_t skipped;                    // text files beside them
    std::size_t evaluations;                // read well formed
    std::vector<std::string_view> problems; // the start of each line left out
    std::size_t nuclides;
    std::size_t continua;        // beta- continua, gamma continua
    int betaIntensityMismatches; // beta- intensities off their branching by > 1 %
};

const LibraryFigures Libraries[] = {
    {"ENDF/B-VII.1",
     DECAYBUILD_LIBRARY71_DIR,
     "ENDF/B-VII.1",
     "endf71",
     3821,
     0,
     3821,
     {},
     3562,
     280,
     197},
    {"ENDF/B-VIII.1",
     DECAYBUILD_LIBRARY81_DIR,
     "ENDF/B-VIII.1",
     "endf81",
     3821,
     2,
     3819,
     {"dec-003_Li_008.endf, line 51: the line is 79 columns long",
      "dec-003_Li_009.endf, line 58: the line is 76 columns long"},
     3560,
     276,
     193},
};

// The library's name where test names show the parameter.
void PrintTo(const LibraryFigures &figures, std::ostream *out) {
    *out << figures.label;
}

struct LibraryBuild {
    LibraryContents library;
    DataSet set;
    std::vector<std::string> problems;
    ChainSurvey chains;
    testsupport::TempTree tree;
    platform::RecordFile index, radiation, beta;
};

// Each library is built once per test process (CTest runs every test in a process of its own),
// so the checks are grouped into three tests per library.
class WholeLibrary : public ::testing::TestWithParam<LibraryFigures> {
protected:
    void SetUp() override {
        const std::string dir(GetParam().directory);
        if (dir.empty() || !std::filesystem::is_directory(dir))
            GTEST_SKIP() << GetParam().label << " is not beside the repository";
        std::unique_ptr<LibraryBuild> &built = builds()[dir];
        if (!built) built = buildLibrary(dir);
        build_ = built.get();
        ASSERT_NE(build_, nullptr);
    }
    static std::unique_ptr<LibraryBuild> buildLibrary(const std::string &dir) {
        auto b = std::make_unique<LibraryBuild>();
        std::string message;
        if (!readLibrary({dir}, 2, b->library, message)) {
            ADD_FAILURE() << message;
            return nullptr;
        }
        b->problems = b->library.problems;
        b->set = assembleDataSet(b->library.evaluations, 2, b->problems);
        if (!surveyChains(b->set, b->chains, message)) ADD_FAILURE() << message;
        if (!writeFilesAtomically(b->tree.root().string(), dataSetFiles(b->set, "lib"), message))
            ADD_FAILURE() << message;
        b->index.open((b->tree.root() / "lib.ndx").string(), decaydata::IndexRecordLength);
        b->radiation.open((b->tree.root() / "lib.rad").string(), decaydata::RadiationRecordLength);
        b->beta.open((b->tree.root() / "lib.bet").string(), decaydata::BetaRecordLength);
        return b;
    }
    static std::map<std::string, std::unique_ptr<LibraryBuild>> &builds() {
        static std::map<std::string, std::unique_ptr<LibraryBuild>> map;
        return map;
    }
    const LibraryBuild *build_ = nullptr;
};

const NuclideBuild *find(const DataSet &set, std::string_view name) {
    for (const NuclideBuild &n : nuclidesOf(set))
        if (trimmedName(n.name) == name) return &n;
    return nullptr;
}

} // namespace

TEST_P(WholeLibrary, FiguresOfTheLibrary) {
    const LibraryFigures &expected = GetParam();
    {
        SCOPED_TRACE("ReadsEveryEvaluation");
        const LibraryBuild &b = *build_;
        EXPECT_EQ(b.library.files, expected.files);
        EXPECT_EQ(b.library.skipped.size(), expected.skipped);
        EXPECT_EQ(b.library.evaluations.size(), expected.evaluations);
        ASSERT_EQ(b.problems.size(), expected.problems.size());
        for (std::size_t k = 0; k < b.problems.size(); ++k)
            EXPECT_EQ(b.problems[k].rfind(expected.problems[k], 0), 0u) << b.problems[k];
        EXPECT_EQ(b.set.libraryText, expected.libraryText);
        EXPECT_EQ(shortLibraryName(b.set.libraryText), expected.shortName);
        // 3576 radioactive evaluations, 14 of them with an unknown half-life; 245 stable (VIII.1
        // without Li-8 and Li-9).
        EXPECT_EQ(b.set.stableEvaluations, 245);
        EXPECT_EQ(b.set.unknownHalfLife.size(), 14u);
        EXPECT_NE(std::find(b.set.unknownHalfLife.begin(), b.set.unknownHalfLife.end(), "Te-123 "),
                  b.set.unknownHalfLife.end());
        EXPECT_EQ(b.set.rows.size(), expected.nuclides);
        EXPECT_TRUE(b.set.duplicates.empty());
        EXPECT_EQ(b.set.moreThanThreeDaughters.size(), 18u);
        const CheckFigures f = checkFigures(b.set);
        EXPECT_EQ(f.fission, 124);
        EXPECT_EQ(f.betaContinuumWithin05.nuclides, static_cast<int>(expected.continua));
        EXPECT_EQ(f.gammaContinuumWithin1.nuclides, static_cast<int>(expected.continua));
        // 1588 radioactive evaluations have no spectra; 13 of them have an unknown half-life.
        EXPECT_EQ(f.fromAverages, 1575);
        // What the report lists as assumed: 6 shapes chosen (Be-10, Cl-36, Gd-162, Ho-170m, K-40,
        // Nb-94), 98 nu-bar values from the systematics.
        EXPECT_EQ(f.betaIntensityMismatches, expected.betaIntensityMismatches);
        EXPECT_EQ(f.betaShapesChosen, 6);
        EXPECT_EQ(f.nubarSystematics, 98);
    }
    {
        SCOPED_TRACE("BetaEnergiesAgreeWithTheEvaluations");
        const CheckFigures f = checkFigures(build_->set);
        // Discrete beta- branches: [91.3 / 91.4 % within 1 %, 96.9 / 96.7 % within 5 %, median
        // 0.11 %].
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
        // Conversion electrons per decay against sum FD RI alpha_total: [84.4 %]; chance rate of
        // the subshell rule [4.0 %].
        EXPECT_GE(f.conversionWithin5.share(), 0.84);
        EXPECT_LE(f.chanceRate(), 0.05);
        // Every electron line is classified by one rule: [97669 / 97661 by a subshell, 5806 by a
        // shell, 12643 / 12565 Auger, 863 unmatched above K].
        EXPECT_EQ(f.conversionLines + f.shellConversionLines + f.augerLines + f.unmatchedAboveK,
                  f.electronLines);
        EXPECT_GT(f.shellConversionLines, 5000);
        // Cf-252's L and M conversion lines of Cm-248's 43.40 keV gamma ray (19.62, 24.47 and
        // 38.01 keV) are conversion electrons, its L Auger line at 10.73 keV an Auger electron.
        const NuclideBuild *cf252 = find(build_->set, "Cf-252");
        ASSERT_NE(cf252, nullptr);
        for (const RadiationLine &r : cf252->radiations) {
            SCOPED_TRACE(r.energy_MeV);
            for (const double e : {0.01962, 0.02447, 0.03801})
                if (std::fabs(r.energy_MeV - e) < 1e-6) {
                    EXPECT_EQ(r.code, RadiationCode::Conversion);
                }
            if (std::fabs(r.energy_MeV - 0.010732) < 1e-6) {
                EXPECT_EQ(r.code, RadiationCode::Auger);
            }
        }
        // Photon energy within 2 % of the gamma and X-ray ERAV [100 %]; electron energy within 1 %
        // of the beta-, EC/beta+ and electron ERAV [94.9 / 95.0 %].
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
    {
        SCOPED_TRACE("HalfLivesKeepTheEvaluatorsDigits");
        // The evaluations' seconds were made with 365.25-day years; the index's years have 365.2425
        // days, so 9.085433E8 s are 28.79059 y. Written with the digits their uncertainty carries.
        struct Row {
            std::string_view name, value, unit;
        };
        constexpr Row Rows[] = {
            {"Sr-90", "   28.79", "y "}, {"Am-241", "   432.6", "y "}, {"Cs-137", "   30.08", "y "},
            {"Co-60", "  5.2712", "y "}, {"P-32", "  14.263", "d "},
        };
        for (const Row &r : Rows) {
            SCOPED_TRACE(r.name);
            const NuclideBuild *n = find(build_->set, r.name);
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->halfLife.value, r.value);
            EXPECT_EQ(n->halfLife.unit, r.unit);
        }
    }
}

TEST_P(WholeLibrary, WrittenFilesAreConsistent) {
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
            std::string_view record;
            std::string error;
            ASSERT_TRUE(b.index.read(static_cast<long long>(i) + 2, record, error));
            const std::string value(
                decaydata::fieldText(record, decaydata::IndexField::HalfLifeValue));
            const std::string unit(
                decaydata::fieldText(record, decaydata::IndexField::HalfLifeUnit));
            // The half-life as written gives the evaluation's back within a tenth of its
            // uncertainty (1E-5 without one), or, where 8 characters cannot, within their
            // rounding.
            const double tolerance =
                n.halfLifeUncertainty_s > 0.0 ? 0.1 * n.halfLifeUncertainty_s : 1e-5 * n.halfLife_s;
            const double back = common::Timest(value, unit).value;
            EXPECT_TRUE(std::fabs(back - n.halfLife_s) <= tolerance ||
                        std::fabs(back / n.halfLife_s - 1.0) <= 1e-6)
                << value << unit;
            // The photon list is large enough for the summary program's reading.
            const decaydata::RadiationSummary r =
                decaydata::readRadiations(b.index, b.radiation, static_cast<long long>(i) + 2);
            EXPECT_TRUE(r.complete);
            EXPECT_LE(static_cast<long long>(r.photons.size()), c.photonListSize);
        }
    }
}

TEST_P(WholeLibrary, ASecondBuildIsIdentical) {
    const LibraryBuild &b = *build_;
    std::vector<std::string> problems;
    const DataSet again = assembleDataSet(b.library.evaluations, 1, problems);
    EXPECT_EQ(again.indexLines, b.set.indexLines);
    EXPECT_EQ(again.radiationLines, b.set.radiationLines);
    EXPECT_EQ(again.betaLines, b.set.betaLines);
}

INSTANTIATE_TEST_SUITE_P(BothLibraries, WholeLibrary, ::testing::ValuesIn(Libraries),
                         [](const ::testing::TestParamInfo<LibraryFigures> &param) {
                             return param.param.shortName == "endf71" ? std::string("Endf71")
                                                                      : std::string("Endf81");
                         });

// The comparison of the two libraries' data sets as the build writes it: Ge-82's half-life
// changed from 4.56 s to 4.55 s, Li-8 and Li-9 are only in VII.1 (left out of this copy of
// VIII.1), and differences below the files' precision are no changes.
TEST(LibraryComparison, NamesTheChangesFromVII1ToVIII1) {
    const std::string dir71 = DECAYBUILD_LIBRARY71_DIR, dir81 = DECAYBUILD_LIBRARY81_DIR;
    if (dir71.empty() || dir81.empty() || !std::filesystem::is_directory(dir71) ||
        !std::filesystem::is_directory(dir81))
        GTEST_SKIP() << "the two evaluated decay libraries are not beside the repository";
    testsupport::TempTree tree;
    ComparedSet sets[2];
    const std::string dirs[2] = {dir71, dir81};
    for (int k = 0; k < 2; ++k) {
        LibraryContents library;
        std::string message;
        ASSERT_TRUE(readLibrary({dirs[k]}, 2, library, message)) << message;
        std::vector<std::string> problems = library.problems;
        const DataSet set = assembleDataSet(library.evaluations, 2, problems);
        const std::string out = (tree.root() / std::to_string(k)).string();
        ASSERT_TRUE(writeFilesAtomically(out, dataSetFiles(set, "lib"), message)) << message;
        ASSERT_TRUE(readComparedSet(out, sets[k], message)) << message;
    }
    const Comparison c = compareSets(sets[0], sets[1]);
    EXPECT_EQ(c.onlyInA, (std::vector<std::string>{"Li-8", "Li-9"}));
    EXPECT_TRUE(c.onlyInB.empty());
    EXPECT_EQ(c.inBoth, 3560);
    // [78 nuclides changed; the half-life of Ge-82 alone.]
    EXPECT_GT(c.changed.size(), 50u);
    EXPECT_LT(c.changed.size(), 150u);
    int halfLives = 0;
    for (const NuclideChanges &n : c.changed)
        for (const QuantityChange &q : n.changes)
            if (q.quantity == Quantity::HalfLife) {
                ++halfLives;
                EXPECT_EQ(n.name, "Ge-82");
                EXPECT_EQ(q.before, "4.56 s");
                EXPECT_EQ(q.after, "4.55 s");
            }
    EXPECT_EQ(halfLives, 1);
}
