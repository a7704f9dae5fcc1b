// The spontaneous-fission emission model.
#include "extractor/fissionComponents.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/numberMask.hpp"

namespace {

using extractor::fissionComponents;
using extractor::FissionStatus;

// Cf-252 with Y = 0.0309 fissions per decay and V = 3.76 neutrons per fission. The ten texts were
// worked out independently (a short script with the model constants rounded to single precision)
// and are compared as written to the file,
// so the tolerance is the last of the six printed figures.
TEST(FissionComponents, Cf252GivesTheWorkedValues) {
    const auto f = fissionComponents("Cf-252", 0.0309, 3.76);
    ASSERT_EQ(f.status, FissionStatus::Ok);
    EXPECT_EQ(f.atomicNumber, 98);
    EXPECT_EQ(f.massNumber, 252);
    EXPECT_NEAR(f.chargeExcess, 6.21729, 0.5e-5);
    const std::array<const char *, 10> expected{
        " 6.18000E-02", " 9.51426E+01", " 1.16184E-01", " 2.16813E+00", " 2.66852E-01",
        " 8.84700E-01", " 2.51069E-01", " 9.57800E-01", " 1.92114E-01", " 1.27952E+00"};
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(common::mask5(f.lines[k].yield), expected[2 * k]);
        EXPECT_EQ(common::mask5(f.lines[k].energyMeV), expected[2 * k + 1]);
    }
}

TEST(FissionComponents, AtomicNumberComesFromTheElementSymbol) {
    struct Case {
        const char *name;
        int Z;
        int A;
    };
    // Th to Lr as the model's own table gives them, and elements beyond it (Rf, Ds) that a data
    // set built from evaluated files carries with spontaneous fission.
    constexpr std::array<Case, 8> cases{{
        {"Th-232", 90, 232},
        {"U-238", 92, 238},
        {"Pu-240", 94, 240},
        {"Am-242m", 95, 242},
        {"Cf-254", 98, 254},
        {"Lr-262", 103, 262},
        {"Rf-267", 104, 267},
        {"Ds-281", 110, 281},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto f = fissionComponents(c.name, 1.0, 2.0);
        EXPECT_EQ(f.status, FissionStatus::Ok);
        EXPECT_EQ(f.atomicNumber, c.Z);
        EXPECT_EQ(f.massNumber, c.A);
        // D = 92 A / 236 + 5.98 - Z, with 5.98 in single precision.
        EXPECT_NEAR(f.chargeExcess, 92.0 * c.A / 236.0 + 5.98 - c.Z, 1e-6);
    }
}

TEST(FissionComponents, PhotonEnergiesDoNotDependOnTheNuclide) {
    const auto a = fissionComponents("U-238", 5.4e-7, 2.0);
    const auto b = fissionComponents("Cm-244", 1.37e-6, 2.7);
    EXPECT_EQ(a.lines[2].energyMeV, b.lines[2].energyMeV);
    EXPECT_EQ(a.lines[3].energyMeV, b.lines[3].energyMeV);
    EXPECT_EQ(common::mask5(a.lines[2].energyMeV), " 8.84700E-01");
    EXPECT_EQ(common::mask5(a.lines[3].energyMeV), " 9.57800E-01");
}

TEST(FissionComponents, NameWithoutMassNumberOrElementIsRefusedNotComputed) {
    struct Case {
        const char *name;
        FissionStatus status;
    };
    constexpr std::array<Case, 5> cases{{
        {"Cf", FissionStatus::NoMassNumber},
        {"Cf-", FissionStatus::NoMassNumber},
        {"Cf-m", FissionStatus::NoMassNumber},
        {"Xq-252", FissionStatus::UnknownElement},
        {"CF-252", FissionStatus::UnknownElement},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto f = fissionComponents(c.name, 0.0309, 3.76);
        EXPECT_EQ(f.status, c.status);
        for (const auto &line : f.lines) {
            EXPECT_EQ(line.yield, 0.0);
            EXPECT_EQ(line.energyMeV, 0.0);
        }
    }
}

} // namespace
