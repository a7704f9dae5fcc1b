// The invented sample data set of data/sample copied into a temporary directory with its INI
// files, for running the calculator on real files.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/tempTree.hpp"

namespace calctest {

inline std::string fileBytes(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A tree holding data/ with the sample set and decaycalc.ini.
inline void writeSampleDataSet(const testsupport::TempTree &tree) {
    const std::filesystem::path sample = std::filesystem::path(DECAY_SOURCE_DIR) / "data" / "sample";
    for (const char *name : {"sample.ndx", "sample.rad", "sample.bet", "decaycalc.ini"})
        tree.write(std::string("data/") + name, fileBytes(sample / name));
}

// The half-lives of the sample set [s] and its branching, for closed forms.
inline constexpr double Year = 31556952.0;
inline constexpr double Cs137HalfLife = 30.08 * Year;
inline constexpr double Ba137mHalfLife = 2.552 * 60.0;
inline constexpr double Cs137ToBa137m = 0.947;
inline constexpr double Tc99mHalfLife = 6.0072 * 3600.0;
inline constexpr double Tc99HalfLife = 211.1e3 * Year;
inline constexpr double Tc99mToTc99 = 0.99996;
inline constexpr double Sr90HalfLife = 28.79 * Year;
inline constexpr double Sr90AtomicMass = 89.9077; // [g/mol]

} // namespace calctest
