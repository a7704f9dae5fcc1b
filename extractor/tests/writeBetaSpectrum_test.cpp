// One nuclide's block of the extracted beta spectrum file: grid energies, the last point's
// energy, and the blocks that cannot be written.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "decaydata/dataFiles.hpp"
#include "extractor/tests/goldenFile.hpp"
#include "extractor/writeExtractedData.hpp"
#include "tests/support/tempTree.hpp"

namespace {

const decaydata::IndexRecord Tritium{
    .name = "H-3    ", .halfLifeValue = "   12.32", .halfLifeUnit = "y ", .decayModes = "B-      "};

// A beta file of one block: the endpoint energy [MeV] and points values 1, 2, 3, ...
std::string betaBlock(std::string_view endpoint, int points) {
    std::string text(endpoint);
    text.resize(9, ' ');
    text += "\r\n";
    for (int j = 1; j <= points; ++j) {
        std::string value = std::to_string(j) + ".0";
        value.resize(9, ' ');
        text += value + "\r\n";
    }
    return text;
}

std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

class BetaBlock : public ::testing::Test {
protected:
    // Writes the block with NB points through writeBetaSpectrum; the file's lines, or none.
    std::vector<std::string> write(std::string_view endpoint, int blockPoints, long long NB,
                                   bool &ok) {
        tree.write("b.bet", betaBlock(endpoint, blockPoints));
        EXPECT_TRUE(decaydata::dataFiles().beta.open(tree.path("b.bet").string(), 9).ok);
        extractor::OutputFile out;
        std::string message;
        EXPECT_TRUE(out.create(tree.path("out.bet").string(), message));
        ok = extractor::writeBetaSpectrum(out, Tritium, 0, NB, message);
        lastMessage = message;
        EXPECT_TRUE(out.commit(message));
        decaydata::dataFiles().beta.close();
        return lines(extractortest::fileBytes(tree.path("out.bet")));
    }

    testsupport::TempTree tree;
    std::string lastMessage;
};

TEST_F(BetaBlock, ThreePointsAtGridEnergiesAndTheEndpoint) {
    bool ok = false;
    const auto written = write("0.0186", 3, 3, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(written,
              (std::vector<std::string>{"H-3        12.32y B-         3\r", " 0.00000 1.000E+00\r",
                                        " 0.00010 2.000E+00\r", " 0.01860 3.000E+00\r"}));
}

// The grid energies G(NB - 1) for NB = 3, 150 and 151 are 1.0E-4, 28 and 30 MeV (the last two as
// 10^5 times 2.8E-4 and 3.0E-4 in double precision, a hair below 28 and 30); an endpoint that does
// not lie above G(NB - 1) puts the last point at G(NB - 1) x 1.001 (worked by hand).
TEST_F(BetaBlock, TheLastPointLiesAtTheEndpointOnlyWhenItIsAboveTheGridPointBefore) {
    struct Case {
        const char *endpoint;
        int NB;
        const char *lastLine;
    };
    constexpr std::array<Case, 7> cases{{
        {"1.0E-4", 3, " 0.00010 3.000E+00\r"},  // equal: 1.001E-4 MeV
        {"1.1E-4", 3, " 0.00011 3.000E+00\r"},  // above
        {"0.5E-4", 3, " 0.00010 3.000E+00\r"},  // below
        {"29", 150, " 29.00000 1.500E+02\r"},   // above G(149) = 28
        {"25", 150, " 28.02800 1.500E+02\r"},   // below
        {"35", 151, " 35.00000 1.510E+02\r"},   // above G(150) = 30
        {"29.9", 151, " 30.03000 1.510E+02\r"}, // below
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.endpoint) + " MeV, NB = " + std::to_string(c.NB));
        bool ok = false;
        const auto written = write(c.endpoint, c.NB, c.NB, ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(written.size(), static_cast<std::size_t>(c.NB) + 1);
        EXPECT_EQ(written.back(), c.lastLine);
        // The point before the last: the last grid energy used.
        EXPECT_EQ(written[static_cast<std::size_t>(c.NB) - 1].substr(0, 9),
                  c.NB == 3 ? " 0.00010 " : (c.NB == 150 ? " 28.00000" : " 30.00000"));
    }
}

TEST_F(BetaBlock, BlocksOutsideTheGridOrTheFileAreLeftOutWithAMessage) {
    struct Case {
        const char *label;
        int blockPoints;
        long long NB;
        const char *message;
    };
    const std::array<Case, 3> cases{{
        {"one point", 1, 1,
         "Beta spectrum of H-3 left out: 1 point, where 2 to 151 can be "
         "written."},
        {"beyond the grid", 152, 152,
         "Beta spectrum of H-3 left out: 152 points, where 2 to 151 "
         "can be written."},
        {"beyond the file", 3, 4, ""},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        bool ok = true;
        const auto written = write("1.0", c.blockPoints, c.NB, ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(written.empty());
        if (*c.message != '\0') {
            EXPECT_EQ(lastMessage, c.message);
        }
        EXPECT_FALSE(lastMessage.empty());
    }
}

} // namespace
