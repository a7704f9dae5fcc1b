// Time of the emission search: loading the data set (index and radiation file read, checked and
// sorted by energy, the progeny of every parent related), one energy with progeny, and three
// energies with progeny (identification), each over the whole library.
//
// The data set is the one named by DECAY_LINESEARCH_INI (an INI file naming an index and a
// radiation file, such as <build>/data/linesearch.ini), or a synthetic one of 3600 nuclides
// written into a temporary directory: 100 series of 15 members (each member decays to the next
// with 0.98 and to the one after with 0.02, half-lives falling from 1E9 years by a factor of
// 6 per member) and 2100 nuclides in chains of 1 to 4 members alike, every nuclide with a
// log-uniform number of 1 to 400 radiation records (about 240,000 in all, the size of an evaluated
// library) of log-uniform energies from 1 keV to 10 MeV and yields from 1E-4 to 100 per 100 decays,
// 60 % of them gamma rays (fixed seed).
//
// Run from a Release build configured with -DDECAY_BENCHMARKS=ON:
//     ./linesearch_bench
//     DECAY_LINESEARCH_INI=data/linesearch.ini ./linesearch_bench
// Counters: lines (emission lines in the table), found (lines or candidates of the query),
// maxrss_MB (peak resident set of the process after loading).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "linesearch/loadLineData.hpp"
#include "linesearch/searchLines.hpp"
#include "platform/console.hpp"

namespace {

constexpr int SeriesCount = 100; // long series
constexpr int SeriesLength = 15;
constexpr int NuclideCount = 3600; // the rest in short chains of 1 to 4 members

std::string field(double value, const char *format, std::size_t width) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    std::string s(text);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// Writes the synthetic set into dir; returns the INI file's path.
std::string writeSyntheticSet(const std::filesystem::path &dir) {
    std::mt19937_64 random(20261212);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto logUniform = [&](double low, double high) {
        return low * std::pow(high / low, unit(random));
    };
    const int count = NuclideCount;
    // Each nuclide's place in its chain and the chain's length.
    std::vector<std::pair<int, int>> place;
    for (int s = 0; s < SeriesCount; ++s)
        for (int k = 0; k < SeriesLength; ++k)
            place.emplace_back(k, SeriesLength);
    for (int length = 1; static_cast<int>(place.size()) < count; length = length % 4 + 1)
        for (int k = 0; k < length && static_cast<int>(place.size()) < count; ++k)
            place.emplace_back(k, std::min(length, count - static_cast<int>(place.size()) + k));
    std::ofstream index(dir / "synthetic.ndx", std::ios::binary);
    std::ofstream radiation(dir / "synthetic.rad", std::ios::binary);
    std::string header = "   2" + field(count + 1, "%.0f", 4);
    header.resize(150, ' ');
    index << header << "\r\n";
    long long pointer = 0;
    for (int i = 0; i < count; ++i) {
        // Names sorted byte by byte: Aa-100, Aa-101, ..., Ab-100, ...
        std::string name;
        name += static_cast<char>('A' + i / 260);
        name += static_cast<char>('a' + (i / 10) % 26);
        name += "-" + std::to_string(100 + i % 10);
        const auto [k, length] = place[static_cast<std::size_t>(i)];
        const double halfLife_y = 1e9 / std::pow(6.0, k);
        const int records = static_cast<int>(logUniform(1.0, 400.0));
        std::string line = name + "  ";
        line.resize(7, ' ');
        line += field(halfLife_y, "%.2E", 8) + "y " + "B-      " +
                field(static_cast<double>(pointer), "%.0f", 7) + field(records, "%.0f", 5) +
                "     0   0";
        const int record = i + 2;
        const auto daughter = [&](int step, double fraction) {
            if (k + step >= length) return std::string("   0 0.0000E+00");
            return field(record + step, "%.0f", 4) + field(fraction, "%.4E", 11);
        };
        line += daughter(1, 0.98) + daughter(2, 0.02) + "   0 0.0000E+00";
        line += "0.000000.0000000.000000   0   0   0    0   0  0   100.0000";
        line.resize(150, ' ');
        index << line << "\r\n";
        for (int r = 0; r < records; ++r) {
            const double u = unit(random);
            const int code = u < 0.6 ? 1 : u < 0.75 ? 2 : 3 + static_cast<int>(unit(random) * 6);
            radiation << code << field(logUniform(1e-4, 100.0), "%.5E", 12)
                      << field(logUniform(1e-3, 10.0), "%.5E", 12) << "\r\n";
        }
        pointer += records;
    }
    std::ofstream(dir / "linesearch.ini", std::ios::binary)
        << "'index.dat',    'synthetic.ndx', 150\r\n'radition.dat', 'synthetic.rad', 25\r\n";
    return (dir / "linesearch.ini").string();
}

struct Library {
    std::filesystem::path temporary;
    std::string ini;
    linesearch::LineData data;
    Library() {
        if (const char *named = std::getenv("DECAY_LINESEARCH_INI"); named != nullptr) {
            ini = named;
        } else {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "linesearch-bench.XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr) std::abort();
            temporary = pattern;
            ini = writeSyntheticSet(temporary);
        }
        // Data paths in an INI file are relative to the current directory.
        const std::filesystem::path iniPath = std::filesystem::absolute(ini);
        std::filesystem::current_path(iniPath.parent_path());
        ini = iniPath.filename().string();
        platform::consoleOpen(platform::Backend::Scripted, "linesearch");
        if (!linesearch::loadLineData(ini, data)) {
            std::fprintf(stderr, "%s\n", platform::screenText().c_str());
            std::abort();
        }
    }
    ~Library() {
        std::error_code ignored;
        std::filesystem::current_path("/", ignored);
        if (!temporary.empty()) std::filesystem::remove_all(temporary);
    }
};

Library &library() {
    static Library lib;
    return lib;
}

double maxResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LoadDataSet(benchmark::State &state) {
    const std::string ini = library().ini;
    for (auto _ : state) {
        linesearch::LineData data;
        if (!linesearch::loadLineData(ini, data)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(data.table.energies_keV.data());
        state.counters["lines"] = static_cast<double>(data.table.energies_keV.size());
    }
    state.counters["maxrss_MB"] = maxResidentMB();
}

linesearch::Query progenyQuery(std::vector<double> energies) {
    linesearch::Query q;
    q.energies_keV = std::move(energies);
    q.progeny = true;
    return q;
}

void BM_OneEnergyWithProgeny(benchmark::State &state) {
    const linesearch::LineData &data = library().data;
    const linesearch::Query q = progenyQuery({661.7});
    std::size_t found = 0;
    for (auto _ : state) {
        const auto lines = linesearch::searchLines(data.set, data.table, q);
        found = lines.size();
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["found"] = static_cast<double>(found);
}

void BM_ThreeEnergiesWithProgeny(benchmark::State &state) {
    const linesearch::LineData &data = library().data;
    const linesearch::Query q = progenyQuery({609.3, 1764.5, 351.9});
    std::size_t found = 0;
    for (auto _ : state) {
        const auto candidates = linesearch::identify(data.set, data.table, q);
        found = candidates.size();
        benchmark::DoNotOptimize(candidates.data());
    }
    state.counters["found"] = static_cast<double>(found);
}

BENCHMARK(BM_LoadDataSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneEnergyWithProgeny)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreeEnergiesWithProgeny)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
