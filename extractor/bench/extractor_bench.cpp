// Time of the extractor's interactive work on a data set of the size built from the evaluated
// library (about 4000 nuclides):
//   - ListBoxKey: one key of the selection list on 4000 entries, from reading the key to the box
//     drawn again into the screen model (the terminal then sends only the rows that changed). The
//     keys are a mix of what a user presses: arrows, pages, Home/End, typed names, marks.
//   - Extraction: an extraction of 200 picks with their daughters, from the daughters question to
//     both files written, on a synthetic data set of 4000 nuclides in chains of 1 to 12 members
//     with 1 to 200 radiation records each and spectra of up to 150 points, written into a
//     temporary directory.
//
// Run from a Release build configured with -DDECAY_BENCHMARKS=ON:
//     ./extractor_bench
// Counters: time_per_key, the mean time of one key; names, the names extracted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "decaydata/dataFiles.hpp"
#include "extractor/addDaughters.hpp"
#include "extractor/nuclideList.hpp"
#include "extractor/writeExtractedData.hpp"
#include "platform/console.hpp"
#include "platform/listBox.hpp"

namespace {

constexpr int Nuclides = 4000;

// 100 made-up element symbols (Aa to Jj) with 40 mass numbers each, in index order.
std::string nameOf(int i) {
    const int symbol = i / 40;
    std::string name{static_cast<char>('A' + symbol / 10), static_cast<char>('a' + symbol % 10)};
    name += "-" + std::to_string(100 + i % 40);
    name.resize(7, ' ');
    return name;
}

std::vector<std::string> listEntries() {
    std::vector<std::string> names;
    for (int i = 0; i < Nuclides; ++i)
        names.push_back(nameOf(i));
    std::sort(names.begin(), names.end());
    std::vector<std::string> entries;
    for (const std::string &name : names)
        entries.push_back(name + "   B-         " + "   12.345" + "y ");
    return entries;
}

void ListBoxKey(benchmark::State &state) {
    const std::vector<std::string> entries = listEntries();
    platform::consoleOpen(platform::Backend::Scripted, "bench");
    platform::setScreenRows(26);
    const std::array<int, 16> pattern{platform::KeyDown,
                                      platform::KeyDown,
                                      platform::KeyPageDown,
                                      'q',
                                      'w',
                                      ' ',
                                      platform::KeyUp,
                                      platform::KeyEnd,
                                      platform::KeyPageUp,
                                      ' ',
                                      'b',
                                      'k',
                                      '-',
                                      '1',
                                      platform::KeyBackspace,
                                      platform::KeyHome};
    constexpr int KeysPerRound = 1600;
    long long keys = 0;
    for (auto _ : state) {
        for (int k = 0; k < KeysPerRound; ++k)
            platform::scriptKey(pattern[static_cast<std::size_t>(k) % pattern.size()]);
        platform::scriptKey(platform::KeyEscape);
        benchmark::DoNotOptimize(platform::ConsoleListBox(3, 0x7FFE, 0, "Select nuclide...",
                                                          "PELLAM: Decay Files - BENCH", entries, 0,
                                                          3, 0, 200));
        keys += KeysPerRound + 1;
    }
    // Keys per second, inverted: seconds per key.
    state.counters["time_per_key"] = benchmark::Counter(
        static_cast<double>(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(ListBoxKey)->Unit(benchmark::kMillisecond);

// --- the synthetic data set ---------------------------------------------------------------------

struct SyntheticSet {
    std::filesystem::path directory;
    std::vector<std::string> names; // sorted, index record k + 2
};

SyntheticSet writeSyntheticSet() {
    SyntheticSet set;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "extractorbench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    set.directory = pattern;
    for (int i = 0; i < Nuclides; ++i)
        set.names.push_back(nameOf(i));
    std::sort(set.names.begin(), set.names.end());

    std::mt19937 random(12345);
    std::ofstream index(set.directory / "bench.ndx", std::ios::binary);
    std::ofstream radiation(set.directory / "bench.rad", std::ios::binary);
    std::ofstream beta(set.directory / "bench.bet", std::ios::binary);
    std::array<char, 200> line{};
    std::snprintf(line.data(), line.size(), "%4d%4d", 2, static_cast<int>(set.names.size()) + 1);
    std::string header(line.data());
    header.resize(150, ' ');
    index << header << "\r\n";
    long long P = 0;
    long long B = 0;
    const int count = static_cast<int>(set.names.size());
    for (int k = 0; k < count; ++k) {
        const int records = 1 + static_cast<int>(random() % 200);
        const int points = random() % 10 < 6 ? 2 + static_cast<int>(random() % 149) : 0;
        // Chains of up to 12: each nuclide decays to the next one unless it ends a chain.
        const int daughter = (k % 12 != 11 && k + 1 < count) ? k + 3 : 0;
        std::snprintf(line.data(), line.size(),
                      "%-7s%8s%-2s%-8s%7lld%5d%6lld%4d%4d %.4E   0 0.0000E+00   0 0.0000E+00"
                      "%7.4f%8.6f%8.6f %3d%4d%4d%5d%4d%3d %10.4f",
                      set.names[static_cast<std::size_t>(k)].c_str(), "12.345", "y", "B-", P,
                      records, points > 0 ? B : 0LL, points, daughter, daughter ? 1.0 : 0.0, 0.0,
                      0.5, 0.5, 0, records, 0, records, 0, 0, 100.0);
        index << line.data() << "\r\n";
        for (int r = 0; r < records; ++r) {
            std::snprintf(line.data(), line.size(), "%1d%12.5E%12.5E", 1 + r % 8,
                          static_cast<double>(random() % 10000) / 100.0,
                          static_cast<double>(random() % 100000) / 10000.0);
            radiation << line.data() << "\r\n";
        }
        P += records;
        if (points > 0) {
            for (int j = 0; j <= points; ++j) {
                std::snprintf(line.data(), line.size(), "%9.3E",
                              static_cast<double>(random() % 1000) / 100.0);
                beta << line.data() << "\r\n";
            }
            B += points + 1;
        }
    }
    return set;
}

void Extraction(benchmark::State &state) {
    const SyntheticSet set = writeSyntheticSet();
    decaydata::DataFiles &files = decaydata::dataFiles();
    if (!files.index.open((set.directory / "bench.ndx").string(), 150).ok ||
        !files.radiation.open((set.directory / "bench.rad").string(), 25).ok ||
        !files.beta.open((set.directory / "bench.bet").string(), 9).ok) {
        state.SkipWithError("synthetic data set not readable");
        return;
    }
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(set.directory);
    std::vector<std::string> request;
    // The last but one of 200 chains: each pick brings one daughter, 400 names in all, as many as
    // an extraction holds.
    for (std::size_t k = 10; k < set.names.size() && request.size() < 200; k += 12)
        request.push_back(set.names[k]);
    // Both files exist from the start, so that every pass answers the overwrite question alike.
    std::ofstream(set.directory / "out.rad") << "old\r\n";
    std::ofstream(set.directory / "out.bet") << "old\r\n";
    for (auto _ : state) {
        platform::consoleOpen(platform::Backend::Scripted, "bench");
        platform::scriptKeys("out\n\nout\n\n ");
        std::vector<std::string> extraction;
        if (!extractor::addDaughters(request, extraction)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(extractor::writeExtractedData(extraction, {}));
        state.counters["names"] = static_cast<double>(extraction.size());
    }
    std::filesystem::current_path(previous);
    files.index.close();
    files.radiation.close();
    files.beta.close();
    std::filesystem::remove_all(set.directory);
}
BENCHMARK(Extraction)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
