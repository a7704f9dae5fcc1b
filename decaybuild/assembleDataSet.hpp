// The data set from the nuclides: sorted index with resolved daughters, pointers into the
// radiation and beta files, count fields, and the text of the three files.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "decaybuild/buildNuclide.hpp"
#include "decaybuild/decayEvaluation.hpp"
#include "decaydata/recordLayouts.hpp"

namespace decaybuild {

using decaydata::FissionRecordNumber;

struct DaughterSlot {
    int record = 0; // 0 none, FissionRecordNumber fission
    double branching = 0.0;
};

// What the six count fields of an index record hold (columns 117-139):
//   1 (117-119) photon records (codes 1-3), at most 999
//   2 (120-123) photon list size: photon records of 0.01 MeV and more
//   3 (124-127) charged-particle records (codes 4-8)
//   4 (128-132) all radiation records of the nuclide (N, the fission record included)
//   5 (133-136) beta spectrum points (NB)
//   6 (137-139) daughter slots used
struct NuclideCounts {
    int photonRecords = 0;
    int photonListSize = 0;
    int chargedRecords = 0;
    int radiationRecords = 0;
    int betaPoints = 0;
    int daughters = 0;
};

// One nuclide of the data set: what was built from its evaluation and what its index record
// holds besides.
struct NuclideRow {
    NuclideBuild nuclide;
    std::array<DaughterSlot, 3> daughters{};
    NuclideCounts counts;
    long long radiationPointer = 0; // P: records before the nuclide's first
    long long betaPointer = 0;      // B: records before the nuclide's block
    bool chainRefused = false;      // the chain tables cannot hold the nuclide's chain
};

struct DataSet {
    std::string libraryText;      // e.g. "ENDF/B-VII.1"
    std::vector<NuclideRow> rows; // sorted by name; record number = position + 2
    int completedChains = 0;      // chains to which completion added what the first step missed
    int completedMembers = 0;     // members it added over all chains
    int longestChain = 0;         // members of the longest chain
    std::string longestChainParent;

    std::vector<std::string> unknownHalfLife;        // left out: half-life 0 (names)
    std::vector<std::string> duplicates;             // left out: a second evaluation of a name
    std::vector<std::string> moreThanThreeDaughters; // "Name: n daughters"
    int stableEvaluations = 0;

    std::vector<std::string> indexLines; // without line ends
    std::vector<std::string> radiationLines;
    std::vector<std::string> betaLines;
};

// Builds every radioactive evaluation (in parallel on up to threads threads) and assembles the
// data set. Evaluations whose nuclide has no name (Z or isomeric state out of range) are listed
// as duplicates' neighbours in problems.
DataSet assembleDataSet(const std::vector<DecayEvaluation> &evaluations, unsigned threads,
                        std::vector<std::string> &problems);

// The nuclides of the set, in record order: a view over the rows for range-for loops.
struct NuclideView {
    const std::vector<NuclideRow> *rows;
    struct Iterator {
        std::vector<NuclideRow>::const_iterator at;
        const NuclideBuild &operator*() const { return at->nuclide; }
        Iterator &operator++() {
            ++at;
            return *this;
        }
        bool operator!=(const Iterator &other) const { return at != other.at; }
    };
    Iterator begin() const { return {rows->begin()}; }
    Iterator end() const { return {rows->end()}; }
};
inline NuclideView nuclidesOf(const DataSet &set) {
    return {&set.rows};
}

// The index line of nuclide i of the data set (150 characters).
std::string indexLine(const DataSet &set, std::size_t i);

} // namespace decaybuild
