// Time to build and solve decay chains: construction from the index file, ordering, decay
// constants, parent lists and the activity and integral of every member (what brenmoor computes
// for one answer, without drawing the screens).
//
// The chains are those of every nuclide of an index file: the one named by DECAY_CHAIN_INDEX, or
// a synthetic index of 4000 nuclides written into a temporary directory: 100 series of 20
// members shaped like the U-238 series (a spontaneous-fission branch at the top, four branches
// that rejoin further down), and 2000 nuclides in short chains of 1 to 4 members; half-lives are
// log-uniform from 1 microsecond to 1e10 years (fixed seed).
//
// Run from a Release build configured with -DDECAY_BENCHMARKS=ON:
//     ./chain_bench                       (synthetic index)
//     DECAY_CHAIN_INDEX=data/endf71.ndx ./chain_bench
// Counters, from each chain's best time over the passes: mean_us per chain over all parents,
// max_us of the slowest chain (named in the label), long_mean_us and long_max_us over the chains
// of 15 members or more (fission members counted), and au172_us for the chain of Au-172 (the
// longest of the evaluated libraries, 120 members) when the index holds it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "chain/runChain.hpp"
#include "chainsolve/solveMemberActivity.hpp"
#include "chainbuild/buildChain.hpp"
#include "chainbuild/indexChainSource.hpp"
#include "decaydata/findNuclide.hpp"
#include "decaydata/recordLayouts.hpp"
#include "platform/console.hpp"

namespace {

namespace fs = std::filesystem;

struct Daughter {
    int member = -1; // index of the daughter nuclide; -1 none, -2 spontaneous fission
    double fraction = 0.0;
};

struct SyntheticNuclide {
    double halfLife_s = 1.0;
    std::vector<Daughter> daughters;
};

// Half-life text and unit: the value in seconds, days or years, 8 characters.
void halfLifeFields(double seconds, std::string &value, std::string &unit) {
    double v = seconds;
    unit = "s ";
    if (seconds > 86400.0 * 365.2425) {
        v = seconds / (86400.0 * 365.2425);
        unit = "y ";
    } else if (seconds > 86400.0) {
        v = seconds / 86400.0;
        unit = "d ";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%8.3g", v);
    value = text;
    value.resize(8, ' ');
}

std::string syntheticIndex() {
    constexpr int Count = 4000;
    std::mt19937_64 random(4000);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<SyntheticNuclide> nuclides(Count);
    for (SyntheticNuclide &n : nuclides)
        n.halfLife_s = std::exp(std::log(1e-6) + unit(random) * std::log(1e10 * 3.15e7 / 1e-6));
    // 100 series of 20 members, U-238-like links.
    const std::vector<std::array<double, 3>> series = {
        {0, 1, 1.0},      {2, 3, 0.0016}, {2, 4, 0.9984}, {1, 2, 1.0},      {3, 4, 1.0},
        {4, 5, 1.0},      {5, 6, 1.0},    {6, 7, 1.0},    {7, 8, 1.0},      {8, 9, 0.9998},
        {8, 10, 2e-4},    {9, 11, 1.0},   {10, 11, 1.0},  {11, 12, 0.9998}, {11, 13, 2e-4},
        {12, 14, 1.0},    {13, 14, 1.0},  {14, 15, 1.0},  {14, 16, 1.9e-8}, {15, 17, 1.0},
        {15, 18, 1.3e-6}, {16, 18, 1.0},  {17, 19, 1.0}};
    int next = 0;
    for (int s = 0; s < 100; ++s, next += 20) {
        for (const auto &link : series)
            nuclides[static_cast<std::size_t>(next + static_cast<int>(link[0]))]
                .daughters.push_back({next + static_cast<int>(link[1]), link[2]});
        nuclides[static_cast<std::size_t>(next)].daughters.push_back({-2, 1e-6});
    }
    while (next < Count) {
        const int length = std::min(1 + static_cast<int>(random() % 4), Count - next);
        for (int k = 0; k + 1 < length; ++k)
            nuclides[static_cast<std::size_t>(next + k)].daughters.push_back({next + k + 1, 1.0});
        next += length;
    }
    std::string text = "   2" + std::to_string(Count + 1);
    text.resize(150, ' ');
    text += "\r\n";
    for (int i = 0; i < Count; ++i) {
        const SyntheticNuclide &n = nuclides[static_cast<std::size_t>(i)];
        char name[16];
        std::snprintf(name, sizeof name, "Q-%04d ", i + 1);
        std::string value, unitCode;
        halfLifeFields(n.halfLife_s, value, unitCode);
        std::string line = std::string(name) + value + unitCode + "B-      " + std::string(22, ' ');
        for (std::size_t d = 0; d < 3; ++d) {
            char field[32];
            const Daughter daughter = d < n.daughters.size() ? n.daughters[d] : Daughter{};
            const int record = daughter.member == -2 ? 9999
                               : daughter.member < 0 ? 0
                                                     : daughter.member + 2;
            std::snprintf(field, sizeof field, "%4d%11.4E", record, daughter.fraction);
            line += field;
        }
        line += "1.000000.5000000.200000";
        line.resize(150, ' ');
        text += line + "\r\n";
    }
    return text;
}

// Builds and solves the chain of every nuclide once; returns the time of each [microseconds].
std::vector<double> solveEveryChain(const platform::RecordFile &index,
                                    const std::vector<std::string> &names,
                                    std::vector<int> &members) {
    std::vector<double> times;
    members.clear();
    chain::ChainTables tables;
    chain::ParentLists lists;
    for (const std::string &name : names) {
        const auto start = std::chrono::steady_clock::now();
        const chainbuild::BuildResult built =
            chainbuild::buildChain(chainbuild::IndexChainSource(index), name, tables);
        if (built.status == chainbuild::BuildStatus::Built) {
            chain::setDecayConstants(tables);
            chain::buildParentLists(tables, lists);
            for (int m = 1; m <= tables.count; ++m)
                if (!chain::isFissionMember(tables.member[static_cast<std::size_t>(m)].name))
                    benchmark::DoNotOptimize(
                        chain::solveMemberActivity(tables, lists, m, chain::SolutionTime));
        }
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        members.push_back(built.status == chainbuild::BuildStatus::Built ? tables.count : 0);
    }
    return times;
}

void EveryChain(benchmark::State &state) {
    platform::consoleOpen(platform::Backend::Scripted, "brenmoor");
    std::string path;
    fs::path scratch;
    if (const char *chosen = std::getenv("DECAY_CHAIN_INDEX")) {
        path = chosen;
    } else {
        scratch = fs::temp_directory_path() / ("chain_bench." + std::to_string(::getpid()));
        fs::create_directories(scratch);
        path = (scratch / "synthetic.ndx").string();
        std::ofstream(path, std::ios::binary) << syntheticIndex();
    }
    platform::RecordFile index;
    const auto opened = index.open(path, decaydata::IndexRecordLength);
    if (!opened.ok) {
        state.SkipWithError(opened.message.c_str());
        return;
    }
    decaydata::IndexRange range;
    std::string message;
    decaydata::readIndexRange(index, range, message);
    std::vector<std::string> names;
    for (long long r = range.first; r <= range.last; ++r) {
        std::string_view record;
        if (index.read(r, record, message))
            names.emplace_back(decaydata::fieldText(record, decaydata::IndexField::Name));
    }
    // Each chain's time is its best over the passes, so that a pass interrupted by other work
    // on the machine does not count.
    std::vector<double> best;
    std::vector<int> members;
    for (auto _ : state) {
        const std::vector<double> times = solveEveryChain(index, names, members);
        if (best.empty()) best = times;
        for (std::size_t i = 0; i < best.size(); ++i)
            best[i] = std::min(best[i], times[i]);
    }
    double total = 0, longTotal = 0, longest = 0, au172 = 0;
    int longCount = 0;
    std::size_t slowest = 0;
    for (std::size_t i = 0; i < best.size(); ++i) {
        total += best[i];
        if (names[i].starts_with("Au-172 ")) au172 = best[i];
        if (best[i] > best[slowest]) slowest = i;
        if (members[i] >= 15) {
            longTotal += best[i];
            ++longCount;
            longest = std::max(longest, best[i]);
        }
    }
    state.counters["chains"] = static_cast<double>(names.size());
    state.counters["mean_us"] = best.empty() ? 0 : total / static_cast<double>(best.size());
    state.counters["long_mean_us"] = longCount == 0 ? 0 : longTotal / longCount;
    state.counters["long_max_us"] = longest;
    state.counters["au172_us"] = au172;
    state.counters["max_us"] = best.empty() ? 0 : best[slowest];
    if (!best.empty())
        state.SetLabel("slowest " + names[slowest] + " (" + std::to_string(members[slowest]) +
                       " members)");
    index.close();
    if (!scratch.empty()) fs::remove_all(scratch);
}

BENCHMARK(EveryChain)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
