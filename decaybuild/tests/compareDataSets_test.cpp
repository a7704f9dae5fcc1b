// Comparing two data sets nuclide by nuclide: what counts as a change and in which order the
// changes come.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/timest.hpp"
#include "decaybuild/compareDataSets.hpp"

using namespace decaybuild;

namespace {

// A nuclide as the comparison reads it from an index record: texts as written, values read back.
ComparedNuclide nuclide(std::string name, std::string_view value, std::string_view unit) {
    ComparedNuclide n;
    n.name = std::move(name);
    n.halfLifeText = std::string(value) + " " + std::string(unit);
    n.halfLife_s = common::Timest(value, unit).value;
    const std::size_t point = value.find('.');
    const std::size_t decimals = point == std::string_view::npos ? 0 : value.size() - point - 1;
    double unitOfLastDigit = common::secondsPerUnit(unit);
    for (std::size_t k = 0; k < decimals; ++k)
        unitOfLastDigit /= 10.0;
    n.halfLifeResolution_s = unitOfLastDigit;
    n.modes = "B-";
    n.energyText = {"0.0", "0.195759", "0.0"};
    n.energy_MeV = {0.0, 0.195759, 0.0};
    n.lines[5] = 1;
    return n;
}

std::vector<Quantity> quantitiesOf(const Comparison &c, std::string_view name) {
    std::vector<Quantity> q;
    for (const NuclideChanges &n : c.changed)
        if (n.name == name)
            for (const QuantityChange &change : n.changes)
                q.push_back(change.quantity);
    return q;
}

} // namespace

TEST(CompareDataSets, DifferencesTheWrittenDigitsExplainAreNoChanges) {
    ComparedSet a, b;
    // Sr-90 written with spurious digits by an older builder and with the evaluator's: the same.
    a.nuclides.push_back(nuclide("Sr-90", "28.79059", "y"));
    b.nuclides.push_back(nuclide("Sr-90", "28.79", "y"));
    // Ge-82: 4.56 s and 4.55 s differ by a whole unit of their last digit.
    a.nuclides.push_back(nuclide("Ge-82", "4.56", "s"));
    b.nuclides.push_back(nuclide("Ge-82", "4.55", "s"));
    // Y-90: an energy rounded to fewer digits is the same energy; a constant with the same four
    // digits as shown is the same constant, another fourth digit is not.
    ComparedNuclide y90a = nuclide("Y-90", "64.05", "h"), y90b = y90a;
    y90b.energyText[1] = "0.19576";
    y90b.energy_MeV[1] = 0.19576;
    y90a.gammaConstant = 1.23441e-3;
    y90b.gammaConstant = 1.23449e-3;
    y90a.kermaConstant = 8.0e-21;
    y90b.kermaConstant = 8.1e-21;
    a.nuclides.push_back(y90a);
    b.nuclides.push_back(y90b);
    // Cs-137: a new radioactive daughter and another electron energy.
    ComparedNuclide cs137a = nuclide("Cs-137", "30.08", "y"), cs137b = cs137a;
    cs137b.daughters.push_back({"Ba-137m", "0.947", 0.947});
    cs137b.energyText[1] = "0.1874";
    cs137b.energy_MeV[1] = 0.1874;
    a.nuclides.push_back(cs137a);
    b.nuclides.push_back(cs137b);
    a.nuclides.push_back(nuclide("Li-8", "839.9", "ms"));

    const Comparison c = compareSets(a, b);
    EXPECT_EQ(c.inBoth, 4);
    EXPECT_EQ(c.onlyInA, (std::vector<std::string>{"Li-8"}));
    EXPECT_TRUE(c.onlyInB.empty());
    EXPECT_TRUE(quantitiesOf(c, "Sr-90").empty());
    EXPECT_EQ(quantitiesOf(c, "Ge-82"), (std::vector<Quantity>{Quantity::HalfLife}));
    EXPECT_EQ(quantitiesOf(c, "Y-90"), (std::vector<Quantity>{Quantity::KermaConstant}));
    // Largest change first, within a nuclide too: the new daughter (1) before the energy (4 %).
    ASSERT_EQ(c.changed.size(), 3u);
    EXPECT_EQ(c.changed[0].name, "Cs-137");
    EXPECT_EQ(quantitiesOf(c, "Cs-137"),
              (std::vector<Quantity>{Quantity::Daughters, Quantity::ElectronEnergy}));
    EXPECT_EQ(c.changed[1].name, "Y-90");  // 1.25 %
    EXPECT_EQ(c.changed[2].name, "Ge-82"); // 0.22 %
    EXPECT_NEAR(c.changed[2].changes[0].relative, 4.55 / 4.56 - 1.0, 1e-12);

    const std::vector<std::string> csv = comparisonCsv(c);
    ASSERT_EQ(csv.size(), 6u);
    EXPECT_EQ(csv[1], "Li-8,presence,yes,no,");
    EXPECT_EQ(csv[2], "Cs-137,daughters,none,Ba-137m 0.947,");
}
