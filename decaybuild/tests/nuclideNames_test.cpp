// Nuclide names of the index and the short names of decay libraries.
#include <gtest/gtest.h>

#include <string_view>

#include "common/nuclideName.hpp"
#include "decaybuild/nuclideNames.hpp"
#include "decaybuild/readLibrary.hpp"

using namespace decaybuild;

namespace {

struct NameCase {
    int z, a, liso;
    std::string_view name;
};

constexpr NameCase NameCases[] = {
    // z    a    liso  name
    {15, 32, 0, "P-32   "},  {95, 242, 1, "Am-242m"},  {52, 127, 1, "Te-127m"},
    {77, 192, 2, "Ir-192n"}, {49, 118, 3, "In-118o"},  {0, 1, 0, "Nn-1   "}, // the free neutron
    {43, 99, 0, "Tc-99  "},  {118, 294, 0, "Og-294 "}, {119, 300, 0, ""},    // no symbol
    {26, 56, 4, ""},                                                         // no isomer letter
    {26, 0, 0, ""},
};

} // namespace

TEST(NuclideNames, FormsIndexNames) {
    for (const NameCase &c : NameCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nuclideName(c.z, c.a, c.liso), c.name);
    }
    EXPECT_EQ(trimmedName("Tc-99  "), "Tc-99");
}

TEST(NuclideNames, TypedNamesFindTheNeutron) {
    // A user typing n-1 gets N-1 (nitrogen) from the name normalisation; nn-1 gives Nn-1.
    std::string typed = "nn-1";
    EXPECT_EQ(common::normaliseNuclideName(typed, common::IsomerRule::SummaryProgram),
              nuclideName(0, 1, 0));
    std::string isomer = "AM-242M";
    EXPECT_EQ(common::normaliseNuclideName(isomer, common::IsomerRule::SummaryProgram),
              nuclideName(95, 242, 1));
}

TEST(LibraryNames, ShortNamesForFileNames) {
    struct Case {
        std::string_view text, name;
    };
    constexpr Case Cases[] = {
        {"ENDF/B-VII.1", "endf71"},
        {"ENDF/B-VIII.0", "endf80"},
        {"JEFF-3.3", "jeff33"},
        {"JENDL-5", "jendl5"},
        {"", "decay"},
        {"--", "decay"},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shortLibraryName(std::string(c.text)), c.name);
    }
}
