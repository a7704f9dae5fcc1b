// The progeny relation of the search table against the complete decay chain that the chain
// construction builds: for every parent of the fixture, the members shorter-lived than the parent
// reached through such members, with the branching fractions summed over every path.
#include "linesearch/lineTable.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "chainbuild/buildChain.hpp"
#include "chainbuild/indexChainSource.hpp"
#include "common/numberField.hpp"
#include "common/timest.hpp"
#include "decaydata/radiationTypes.hpp"
#include "linesearch/tests/lineFixture.hpp"

namespace {

using Factors = std::map<std::string, double>;

Factors progenyOf(const linesearchtest::LoadedFixture &f, std::string_view parent) {
    Factors out;
    for (const linesearch::ProgenyLink &link :
         f.table.progenyOf(static_cast<std::size_t>(f.position(parent))))
        out[std::string(common::trimBlanks(
            f.set.nuclides[static_cast<std::size_t>(link.nuclide)].record.name))] = link.factor;
    return out;
}

void expectFactors(const Factors &got, const Factors &expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (const auto &[member, factor] : expected) {
        ASSERT_TRUE(got.contains(member)) << member;
        EXPECT_NEAR(got.at(member), factor, 1e-12) << member;
    }
}

TEST(BuildLineTable, ProgenyFactorsOfTheFixture) {
    linesearchtest::LoadedFixture f;
    // Dd-100 by two paths: 0.6 x 1 + 0.3 x 1.
    expectFactors(progenyOf(f, "Aa-100"), {{"Bb-100", 0.6}, {"Cc-100", 0.3}, {"Dd-100", 0.9}});
    expectFactors(progenyOf(f, "Bb-100"), {{"Dd-100", 1.0}});
    expectFactors(progenyOf(f, "Dd-100"), {}); // Ee-100 lives longer
    expectFactors(progenyOf(f, "Ee-100"), {{"Ff-100", 1.0}});
    expectFactors(progenyOf(f, "Jj-10"), {{"Kk-10", 0.9999}});
    expectFactors(progenyOf(f, "Gg-200"), {}); // fission only
}

// The same relation read off the chain construction's complete chain.
Factors fromCompleteChain(const linesearchtest::LoadedFixture &f, std::string_view parent) {
    chainbuild::IndexChainSource source(f.index);
    chainbuild::ChainTables chain;
    const chainbuild::BuildResult built =
        chainbuild::buildChain(source, chainbuild::padded(parent, 7), chain);
    EXPECT_EQ(built.status, chainbuild::BuildStatus::Built) << built.problem;
    const auto seconds = [&](int p) {
        const chainbuild::ChainMember &m = chain.member[static_cast<std::size_t>(p)];
        return common::Timest(m.halfLifeText, m.halfLifeUnit).value;
    };
    std::vector<double> factor(static_cast<std::size_t>(chain.count) + 1, 0.0);
    factor[1] = 1.0;
    Factors out;
    // Positions are in parent-before-daughter order.
    for (int p = 1; p <= chain.count; ++p) {
        const auto up = static_cast<std::size_t>(p);
        if (p > 1) {
            if (chainbuild::isFissionMember(chain.member[up].name) || factor[up] == 0.0) continue;
            out[std::string(common::trimBlanks(chain.member[up].name))] = factor[up];
        }
        for (int d = 2; d <= chain.count; ++d) {
            const auto ud = static_cast<std::size_t>(d);
            if (chainbuild::isFissionMember(chain.member[ud].name) || !(seconds(d) < seconds(1)))
                continue;
            factor[ud] += factor[up] * chain.branch[up][ud];
        }
    }
    return out;
}

TEST(BuildLineTable, AgreesWithTheCompleteDecayChainOfEveryNuclide) {
    linesearchtest::LoadedFixture f;
    for (const auto &nuclide : f.set.nuclides) {
        const std::string name(common::trimBlanks(nuclide.record.name));
        SCOPED_TRACE(name);
        expectFactors(progenyOf(f, name), fromCompleteChain(f, name));
    }
}

TEST(BuildLineTable, RefusesADecayLoopNamingIt) {
    // Aa-100 -> Bb-100 -> Cc-100 -> Bb-100.
    std::string index = linesearchtest::fixtureIndexText();
    for (const auto &[from, to] : {std::pair<std::string, std::string>{
                                       "Bb-100      1.0d B-            1    1     0   0   5",
                                       "Bb-100      1.0d B-            1    1     0   0   4"},
                                   {"Cc-100      2.0d EC            2    1     0   0   5",
                                    "Cc-100      2.0d EC            2    1     0   0   3"}}) {
        const std::size_t at = index.find(from);
        ASSERT_NE(at, std::string::npos);
        index.replace(at, from.size(), to);
    }
    testsupport::TempTree tree;
    tree.write("loop.ndx", index);
    tree.write("loop.rad", linesearchtest::fixtureRadiationText());
    platform::RecordFile indexFile, radiation;
    ASSERT_TRUE(indexFile.open(tree.path("loop.ndx").string(), 150).ok);
    ASSERT_TRUE(radiation.open(tree.path("loop.rad").string(), 25).ok);
    decaydata::DataSet set;
    ASSERT_EQ(decaydata::loadDataSet(indexFile, radiation, set).status,
              decaydata::DataSetStatus::Loaded);
    linesearch::LineTable table;
    const linesearch::TableBuild built = linesearch::buildLineTable(set, table);
    EXPECT_EQ(built.status, linesearch::TableStatus::DecayLoop);
    EXPECT_EQ(built.message,
              "The daughters of the index form a decay loop: Bb-100 -> Cc-100 -> Bb-100.");
}

TEST(BuildLineTable, SortsEveryEmissionByEnergy) {
    linesearchtest::LoadedFixture f;
    // 24 records less the fission record and the gamma of yield 0.
    ASSERT_EQ(f.table.energies_keV.size(), 22u);
    ASSERT_EQ(f.table.lines.size(), 22u);
    EXPECT_TRUE(std::is_sorted(f.table.energies_keV.begin(), f.table.energies_keV.end()));
    EXPECT_DOUBLE_EQ(f.table.energies_keV.front(), 30.0);
    EXPECT_DOUBLE_EQ(f.table.energies_keV.back(), 5489.48);
    // Each entry is its line's energy.
    for (std::size_t k = 0; k < f.table.lines.size(); ++k)
        EXPECT_EQ(
            f.table.energies_keV[k],
            linesearch::lineEnergy_keV(f.set.lines[static_cast<std::size_t>(f.table.lines[k])]));
}

// Every line's nuclide found from its position, past nuclides without lines (Jj-10).
TEST(BuildLineTable, FindsTheNuclideOfEveryLine) {
    linesearchtest::LoadedFixture f;
    for (std::size_t i = 0; i < f.set.nuclides.size(); ++i) {
        const decaydata::DataSetNuclide &n = f.set.nuclides[i];
        for (std::size_t l = n.firstLine; l < n.firstLine + n.lineCount; ++l)
            EXPECT_EQ(linesearch::emitterOf(f.set, static_cast<std::int32_t>(l)),
                      static_cast<std::int32_t>(i))
                << n.record.name << " line " << l;
    }
}

// A library's worth of lines in the table's order: energies of every size (a zero, the smallest
// and the largest a record may hold), many lines at one energy, many within one bucket of
// energies, and energies a unit of the last place apart.
TEST(BuildLineTable, SortsALibraryOfLinesByEnergyThenDataSetOrder) {
    decaydata::DataSet set;
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double marked[] = {0.0, 1e-30, 1e-9, 1e4, 0.6617, 0.032194, 1.0, 0.001};
    for (int i = 0; i < 400; ++i) {
        decaydata::DataSetNuclide n;
        n.firstLine = set.lines.size();
        const int count = static_cast<int>(random() % 120);
        for (int k = 0; k < count; ++k) {
            const double u = unit(random);
            double energy_MeV = u < 0.2   ? marked[random() % std::size(marked)]
                                : u < 0.4 ? 0.1 + 1e-6 * unit(random) // one bucket
                                : u < 0.5 ? std::nextafter(0.6617, 1.0)
                                          : std::pow(10.0, -3.0 + 6.0 * unit(random));
            const int code = static_cast<int>(random() % 9) + 1;
            const double yield = u < 0.05 ? 0.0 : unit(random) * 100.0;
            set.lines.push_back({yield, energy_MeV, code, 1 + static_cast<int>(random() % 8)});
        }
        n.lineCount = set.lines.size() - n.firstLine;
        set.nuclides.push_back(n);
    }
    linesearch::LineTable table;
    ASSERT_EQ(linesearch::buildLineTable(set, table).status, linesearch::TableStatus::Built);

    std::vector<std::int32_t> expected;
    for (std::size_t l = 0; l < set.lines.size(); ++l)
        if (decaydata::isEmissionCode(set.lines[l].code) && set.lines[l].yield > 0.0)
            expected.push_back(static_cast<std::int32_t>(l));
    std::stable_sort(expected.begin(), expected.end(), [&](std::int32_t a, std::int32_t b) {
        return linesearch::lineEnergy_keV(set.lines[static_cast<std::size_t>(a)]) <
               linesearch::lineEnergy_keV(set.lines[static_cast<std::size_t>(b)]);
    });
    ASSERT_EQ(table.lines.size(), expected.size());
    ASSERT_EQ(table.energies_keV.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        ASSERT_EQ(table.lines[k], expected[k]) << k;
        ASSERT_EQ(table.energies_keV[k],
                  linesearch::lineEnergy_keV(set.lines[static_cast<std::size_t>(expected[k])]));
    }
}

// An energy in keV is the decimal its record writes in MeV, moved three places: the double
// nearest to it, also next to powers of ten and for energies of many digits.
TEST(LineEnergy, IsTheRecordsDecimalInKeV) {
    struct Case {
        const char *field; // as the record writes it, in MeV
        const char *keV;   // the same decimal in keV
    };
    constexpr Case Cases[] = {
        {" 6.61657E-01", "661.657"},
        {" 9.99999E-01", "999.999"},
        {" 1.00000E+00", "1000.00"},
        {" 1.00000E-03", "1.00000"},
        {"      0.0001", "0.1"},
        {"9.999999E-07", "9.999999E-04"},
        {"     1.0E-09", "1.0E-06"},
        {"     1.0E-06", "1.0E-03"},
        {"    1.00E-12", "1.00E-09"},
        {" 9.99900E+03", "9999000"},
        {"     1.0E+04", "1.0E+07"},
        {"0.0999999999", "99.9999999"},
        {"1.2345678901", "1234.5678901"},
        {"1.234567E-10", "1.234567E-07"},
        {"0.1234567890123", "123.4567890123"},
        {"9.999999999999", "9999.999999999"},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.field);
        const decaydata::DataSetLine line{1.0, common::numberValue(c.field), 1,
                                          decaydata::significantDigits(c.field)};
        EXPECT_EQ(linesearch::lineEnergy_keV(line), std::strtod(c.keV, nullptr));
    }
}

} // namespace
