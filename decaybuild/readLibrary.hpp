// Reading an ENDF-6 decay library: the files named, or every file of the directories named.
#pragma once

#include <string>
#include <vector>

#include "decaybuild/decayEvaluation.hpp"

namespace decaybuild {

struct LibraryContents {
    std::vector<DecayEvaluation> evaluations; // in the order of the files (sorted by path)
    std::vector<std::string> problems;        // one line per evaluation left out
    std::vector<std::string> skipped;         // files that hold no ENDF-6 section: "name: why"
    int files = 0;                            // files read as ENDF-6 tapes (skipped ones not)
    int leftOut = 0;
};

// The largest file read: the largest ENDF-6 decay evaluation is well under 10 MB, so a file above
// 64 MB is no decay evaluation (it would only take memory from the build).
inline constexpr long long MaxEvaluationFileBytes = 64LL << 20;

// Reads every input (a file, or a directory whose regular files are read in name order) on up to
// threads threads. Returns false with a message when an input does not exist or cannot be read;
// malformed evaluations, files above MaxEvaluationFileBytes and files that run out of memory are
// not failures but problems: each is left out with a line saying why, and the rest is built. A
// file without any ENDF-6 section (the release notes of a library) is skipped.
bool readLibrary(const std::vector<std::string> &inputs, unsigned threads, LibraryContents &library,
                 std::string &message);

// A short name of a library text for the data set's file names: the leading letters in lower
// case, the version (a Roman numeral becomes digits) and the release, e.g. "ENDF/B-VII.1" ->
// "endf71", "JEFF-3.3" -> "jeff33"; "decay" when nothing usable is found.
std::string shortLibraryName(const std::string &libraryText);

} // namespace decaybuild
