// The dose tables at their nodes and between them, and the air-kerma rate constants of four
// nuclides' main photon lines against values computed by hand from the NIST table: for each line
// E (mu_en/rho)(E) / (4 pi), mu_en/rho interpolated linearly in ln E and ln mu_en/rho between the
// two rows around E, summed with the yields (a separate Python evaluation of that formula; the
// line energies and yields are fixtures rounded from the evaluated data, the figures
// are those of the formula, not of any published constant). Tolerance 1e-6: the same formula in
// another language, only rounding differs.
#include "decaycalc/doseTables.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace decaycalc;

TEST(DoseTables, NodesGiveTheTabulatedValues) {
    for (const TableRow &row : AirEnergyAbsorption) {
        SCOPED_TRACE(row.energy);
        const Interpolated mu = airEnergyAbsorption(row.energy);
        EXPECT_DOUBLE_EQ(mu.value, row.value * 0.1); // cm^2/g to m^2/kg
        EXPECT_FALSE(mu.extrapolated);
    }
    for (const TableRow &row : AmbientDoseConversion) {
        SCOPED_TRACE(row.energy);
        const Interpolated h = ambientDoseConversion(row.energy);
        EXPECT_DOUBLE_EQ(h.value, row.value);
        EXPECT_FALSE(h.extrapolated);
    }
}

TEST(DoseTables, InterpolateLogLogAndSayWhenBeyond) {
    struct Row {
        const char *label;
        double energy;    // [MeV]
        double mu;        // [m^2/kg] expected
        double hstar;     // [Sv/Gy] expected
        bool beyondMu, beyondH;
    };
    // Geometric midpoints: the log-log value is the geometric mean of the two rows.
    const Row rows[] = {
        {"between 0.6 and 0.8 MeV", std::sqrt(0.48), std::sqrt(2.953e-2 * 2.882e-2) * 0.1,
         std::sqrt(1.21 * 1.19), false, false},
        {"between 10 and 15 keV", std::sqrt(1.5e-4), std::sqrt(4.742 * 1.334) * 0.1,
         std::sqrt(0.008 * 0.26), false, false},
        {"12 MeV: H*(10) flat beyond 10 MeV", 12.0, 0.1 * std::exp(std::log(1.450e-2) +
                                                                    std::log(1.2) / std::log(1.5) *
                                                                        std::log(1.353 / 1.450)),
         1.10, false, true},
        {"30 MeV: both beyond", 30.0, 0.1 * std::exp(std::log(1.311e-2) +
                                                     std::log(1.5) / std::log(20.0 / 15.0) *
                                                         std::log(1.311 / 1.353)),
         1.10, true, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.label);
        const Interpolated mu = airEnergyAbsorption(r.energy);
        const Interpolated h = ambientDoseConversion(r.energy);
        EXPECT_NEAR(mu.value, r.mu, 1e-12 * r.mu);
        EXPECT_NEAR(h.value, r.hstar, 1e-12 * r.hstar);
        EXPECT_EQ(mu.extrapolated, r.beyondMu);
        EXPECT_EQ(h.extrapolated, r.beyondH);
    }
}

TEST(DoseTables, AirKermaRateConstantsOfFourNuclides) {
    struct Line {
        double energy, yield; // [MeV], [per decay]
    };
    struct Case {
        const char *nuclide;
        std::vector<Line> lines;
        double kerma; // [Gy m^2/(Bq s)] by hand
        double hstar; // [Sv m^2/(Bq s)] by hand (with the ICRP 74 coefficients)
    };
    const Case cases[] = {
        {"Co-60", {{1.173228, 0.9985}, {1.332492, 0.999826}}, 8.489798e-17, 9.837855e-17},
        {"Cs-137 with Ba-137m (per Cs-137 decay)", {{0.661657, 0.8510}}, 2.102484e-17,
         2.529629e-17},
        {"I-131",
         {{0.364490, 0.815}, {0.636989, 0.0716}, {0.284305, 0.0612}, {0.080185, 0.0262},
          {0.722911, 0.0177}},
         1.395222e-17, 1.770240e-17},
        {"Ir-192",
         {{0.316508, 0.8286}, {0.468069, 0.4784}, {0.308457, 0.3007}, {0.295958, 0.2867},
          {0.604411, 0.0820}, {0.612462, 0.0534}, {0.588581, 0.0452}, {0.484575, 0.0318}},
         2.928702e-17, 3.721071e-17},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nuclide);
        double kerma = 0.0, hstar = 0.0;
        for (const Line &l : c.lines) {
            kerma += l.yield * kermaPerPhoton(l.energy);
            hstar += l.yield * kermaPerPhoton(l.energy) * ambientDoseConversion(l.energy).value;
        }
        EXPECT_NEAR(kerma, c.kerma, 1e-6 * c.kerma);
        EXPECT_NEAR(hstar, c.hstar, 1e-6 * c.hstar);
    }
}

} // namespace
