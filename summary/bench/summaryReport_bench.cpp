// Time of whole orvane32 reports: name normalisation, index lookup, radiation records, beta
// spectrum, constants and drawing into the screen model through the scripted console, for every
// nuclide of a synthetic data set of 4000 nuclides written into a temporary directory (the files
// then sit in the page cache, as after a first run of the program).
//
// Sizes of the synthetic set: the radiation record count of a nuclide is log-uniform between 1 and
// 2000 (median about 45, as many short-lived nuclides carry few lines and a few heavy ones carry
// thousands), with every 100th nuclide at the full 2000; 60 % have a beta spectrum whose point
// count follows from a log-uniform endpoint energy between 10 keV and 15 MeV on the 150-point grid
// (up to 150 points). Types, yields and energies are drawn so that about half the records are
// photons.
//
// Run from a Release build configured with -DDECAY_BENCHMARKS=ON:
//     ./summary_bench
// Counters: median_us, p90_us and max_us of single reports over the whole set; heap_growth_B,
// rss_growth_kB and maxrss_growth_kB, the growth of the heap in use, of the resident set and of
// its peak over 25 passes after a first one (0 when memory does not grow with the number of
// reports).
#include <benchmark/benchmark.h>

#include "common/elements.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include "common/nuclideName.hpp"
#include "decaydata/dataFiles.hpp"
#include "decaydata/findNuclide.hpp"
#include "decaydata/readBetaSpectrum.hpp"
#include "decaydata/recordLayouts.hpp"
#include "platform/console.hpp"
#include "summary/summaryDialogue.hpp"

namespace {

constexpr int NuclideCount = 4000;
constexpr int MaxRadiationRecords = 2000;
constexpr int OrvaneRows = 26;
constexpr int SyntheticElements = 100; // hydrogen to fermium

// ------------------------------------------------------------------------------------------
// The synthetic data set

struct Nuclide {
    std::string name;   // index form, 7 characters
    std::string typed;  // as a user would type it
    int radiations = 0; // records in the radiation file
    int betaPoints = 0; // 0: no spectrum
    double endpointMeV = 0.0;
};

std::string fixedLine(const char *text, std::size_t length) {
    std::string line(text);
    if (line.size() != length) {
        std::fprintf(stderr, "synthetic record of %zu characters, not %zu: %s\n", line.size(),
                     length, text);
        std::abort();
    }
    return line + "\r\n";
}

// Writes index.ndx, radiation.rad and beta.bet into dir; returns the nuclides in index order.
std::vector<Nuclide> writeDataSet(const std::filesystem::path &dir) {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto logUniform = [&](double lo, double hi) {
        return std::exp(std::log(lo) + unit(random) * (std::log(hi) - std::log(lo)));
    };

    std::vector<Nuclide> nuclides;
    for (int i = 0; i < NuclideCount; ++i) {
        Nuclide n;
        const int mass = 1 + i / SyntheticElements;
        std::string name = std::string(common::elementSymbol(i % SyntheticElements + 1)) + "-" +
                           std::to_string(mass);
        if (i % 7 == 3) name += "m";
        n.typed = common::lowerCase(name);
        name.resize(decaydata::NameWidth, ' ');
        n.name = name;
        n.radiations = i % 100 == 0 ? MaxRadiationRecords
                                    : static_cast<int>(logUniform(1.0, MaxRadiationRecords + 1));
        if (unit(random) < 0.6) {
            n.endpointMeV = logUniform(0.01, 15.0);
            const auto &grid = decaydata::betaEnergyGrid();
            int points = 1;
            while (points < decaydata::BetaGridPoints &&
                   grid[static_cast<std::size_t>(points)] < n.endpointMeV)
                ++points;
            n.betaPoints = std::max(points, 2);
        }
        nuclides.push_back(n);
    }
    std::sort(nuclides.begin(), nuclides.end(),
              [](const Nuclide &a, const Nuclide &b) { return a.name < b.name; });

    std::string index;
    std::string radiation;
    std::string beta;
    char line[200];
    std::snprintf(line, sizeof line, "%4d%4d%142s", 2, NuclideCount + 1, "");
    index += fixedLine(line, 150);
    constexpr std::array<const char *, 5> Units{"s ", "m ", "h ", "d ", "y "};
    long long radiationPointer = 0;
    long long betaPointer = 0;
    for (std::size_t k = 0; k < nuclides.size(); ++k) {
        const Nuclide &n = nuclides[k];
        int photons = 0;
        for (int r = 0; r < n.radiations; ++r) {
            const double u = unit(random);
            const int code = u < 0.40   ? 1
                             : u < 0.55 ? 2
                             : u < 0.57 ? 3
                             : u < 0.60 ? 4
                             : u < 0.70 ? 5
                             : u < 0.80 ? 6
                             : u < 0.95 ? 7
                                        : 8;
            const double energyMeV = code == 8 ? 4.0 + 3.0 * unit(random) : logUniform(0.001, 9.0);
            const double yieldPercent = logUniform(1.0E-4, 100.0);
            if (code <= 3 && energyMeV >= 0.01) ++photons;
            std::snprintf(line, sizeof line, "%1d%12.5E%12.5E", code, yieldPercent, energyMeV);
            radiation += fixedLine(line, 25);
        }
        if (n.betaPoints > 0) {
            std::snprintf(line, sizeof line, "%9.4f", n.endpointMeV);
            beta += fixedLine(line, 9);
            const auto &grid = decaydata::betaEnergyGrid();
            for (int j = 1; j <= n.betaPoints; ++j) {
                // An allowed shape, p E (Emax - E)^2 in units of the electron rest energy.
                const double e = std::min(grid[static_cast<std::size_t>(j)], n.endpointMeV) / 0.511;
                const double p = std::sqrt(e * (e + 2.0));
                const double rest = n.endpointMeV / 0.511 - e;
                std::snprintf(line, sizeof line, "%9.3E", p * (e + 1.0) * rest * rest);
                beta += fixedLine(line, 9);
            }
        }
        // Up to three daughters among the other nuclides, now and then spontaneous fission.
        std::array<long long, 3> daughter{};
        std::array<double, 3> branch{};
        const int daughters = static_cast<int>(unit(random) * 4.0);
        for (int d = 0; d < daughters; ++d) {
            daughter[static_cast<std::size_t>(d)] =
                unit(random) < 0.05 ? 9999
                                    : 2 + static_cast<long long>(unit(random) * NuclideCount);
            branch[static_cast<std::size_t>(d)] = unit(random);
        }
        std::snprintf(line, sizeof line,
                      "%-7s%8.4g%-2s%-8s%7lld%5d%6lld%4d%4lld%11.4E%4lld%11.4E%4lld%11.4E"
                      "%7.5f%8.6f%8.6f %3d%4d%4d%5d%4d%3d %10.4f",
                      n.name.c_str(), logUniform(1.0, 999.0), Units[k % Units.size()], "B-",
                      radiationPointer, n.radiations, betaPointer, n.betaPoints, daughter[0],
                      branch[0], daughter[1], branch[1], daughter[2], branch[2], 0.0, 0.0, 0.0, 0,
                      photons, 0, 0, 0, 0, 1.0 + static_cast<double>(k % 250));
        index += fixedLine(line, 150);
        radiationPointer += n.radiations;
        if (n.betaPoints > 0) betaPointer += n.betaPoints + 1;
    }
    std::ofstream(dir / "index.ndx", std::ios::binary) << index;
    std::ofstream(dir / "radiation.rad", std::ios::binary) << radiation;
    std::ofstream(dir / "beta.bet", std::ios::binary) << beta;
    return nuclides;
}

// The data set, written and opened once for all benchmarks; removed at exit.
struct DataSet {
    std::filesystem::path dir;
    std::vector<Nuclide> nuclides;

    DataSet() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvbench.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        nuclides = writeDataSet(dir);
        decaydata::DataFiles &files = decaydata::dataFiles();
        for (const auto &[file, name, length] : {std::tuple{&files.index, "index.ndx", 150L},
                                                 std::tuple{&files.radiation, "radiation.rad", 25L},
                                                 std::tuple{&files.beta, "beta.bet", 9L}}) {
            const platform::RecordFileStatus opened = file->open((dir / name).string(), length);
            if (!opened.ok) {
                std::fprintf(stderr, "%s\n", opened.message.c_str());
                std::abort();
            }
        }
        platform::consoleOpen(platform::Backend::Scripted, "summary_bench");
        platform::setScreenRows(OrvaneRows);
    }
    ~DataSet() {
        decaydata::DataFiles &files = decaydata::dataFiles();
        files.index.close();
        files.radiation.close();
        files.beta.close();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

const DataSet &dataSet() {
    static const DataSet set;
    return set;
}

// One report as the dialogue makes it after the user typed the name.
void report(const Nuclide &n) {
    std::string nuclide = n.typed;
    common::normaliseNuclideName(nuclide, common::IsomerRule::SummaryProgram);
    std::string message;
    const long long r = decaydata::findNuclide(decaydata::dataFiles().index, nuclide,
                                               decaydata::NameCompare::AsStored, message);
    if (r == 0) {
        std::fprintf(stderr, "%s not found: %s\n", nuclide.c_str(), message.c_str());
        std::abort();
    }
    summary::printNuclideReport(nuclide, r, "BENCH");
}

double percentile(std::vector<double> values, double fraction) {
    const auto k = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

long residentKiB() {
    long pages = 0;
    long resident = 0;
    if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes of the heap in use (glibc).
long heapInUse() {
    return static_cast<long>(mallinfo2().uordblks);
}

long maxResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// ------------------------------------------------------------------------------------------
// Benchmarks

// Every nuclide once per iteration, each report timed alone.
void BM_ReportEveryNuclide(benchmark::State &state) {
    const DataSet &set = dataSet();
    std::vector<double> seconds(set.nuclides.size());
    std::vector<double> all;
    for (auto _ : state) {
        for (std::size_t i = 0; i < set.nuclides.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            report(set.nuclides[i]);
            seconds[i] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        benchmark::ClobberMemory();
        all.insert(all.end(), seconds.begin(), seconds.end());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.nuclides.size()));
    state.counters["median_us"] = percentile(all, 0.5) * 1.0E6;
    state.counters["p90_us"] = percentile(all, 0.9) * 1.0E6;
    state.counters["max_us"] = *std::max_element(all.begin(), all.end()) * 1.0E6;
}
BENCHMARK(BM_ReportEveryNuclide)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The largest nuclides only: 2000 radiation records (and a spectrum where drawn).
void BM_ReportLargestNuclide(benchmark::State &state) {
    const DataSet &set = dataSet();
    std::vector<const Nuclide *> largest;
    for (const Nuclide &n : set.nuclides)
        if (n.radiations == MaxRadiationRecords) largest.push_back(&n);
    std::size_t k = 0;
    for (auto _ : state) {
        report(*largest[k]);
        k = (k + 1) % largest.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReportLargestNuclide)->Unit(benchmark::kMicrosecond);

// Memory against the number of reports: heap in use, resident set and its peak after one pass
// over the data set (every page of the mapped files touched) and after 25 more (104000 reports
// in all).
void BM_MemoryOverManyReports(benchmark::State &state) {
    const DataSet &set = dataSet();
    long heapBefore = 0;
    long heapAfter = 0;
    long before = 0;
    long after = 0;
    long maxBefore = 0;
    long maxAfter = 0;
    for (auto _ : state) {
        for (const Nuclide &n : set.nuclides)
            report(n);
        heapBefore = heapInUse();
        before = residentKiB();
        maxBefore = maxResidentKiB();
        for (int pass = 0; pass < 25; ++pass)
            for (const Nuclide &n : set.nuclides)
                report(n);
        heapAfter = heapInUse();
        after = residentKiB();
        maxAfter = maxResidentKiB();
    }
    state.counters["heap_growth_B"] = static_cast<double>(heapAfter - heapBefore);
    state.counters["rss_before_kB"] = static_cast<double>(before);
    state.counters["rss_growth_kB"] = static_cast<double>(after - before);
    state.counters["maxrss_growth_kB"] = static_cast<double>(maxAfter - maxBefore);
}
BENCHMARK(BM_MemoryOverManyReports)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
