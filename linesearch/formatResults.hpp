// The answers as text for people (80 columns) and as CSV and JSON for scripts. CSV and JSON carry
// every number in full precision: the shortest decimal form that reads back to the same double.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "decaydata/readDataSet.hpp"
#include "linesearch/query.hpp"
#include "linesearch/searchLines.hpp"

namespace linesearch {

// The shortest decimal text that reads back to the same double ("661.657", "1e-05").
std::string shortestNumber(double value);
// The line's energy in keV to the significant digits its record gives ("661.657").
std::string energyText(const decaydata::DataSet &set, const FoundLine &line);
// An intensity in percent to digits significant digits ("85.10", "0.001230", "1.230E-07" with
// four; the score of a candidate is shown with three, as it is ranked).
std::string intensityText(double percent, int digits = 4);
// "30.08 y" from the index record's half-life fields.
std::string halfLifeText(const decaydata::DataSet &set, std::int32_t nuclide);
// The nuclide's name without its padding.
std::string nuclideText(const decaydata::DataSet &set, std::int32_t nuclide);
// One line of words on what was searched: "661.7 keV ± 1 keV; photons; progeny; ...".
std::string querySummary(const Query &query);

// Text tables of at most limit rows, 80 columns wide: a heading naming the data set and the
// query, the column heads, the rows, and a closing line that counts what was found (or says that
// nothing was).
std::string linesText(const decaydata::DataSet &set, const Query &query, std::string_view dataSet,
                      const std::vector<FoundLine> &lines);
std::string candidatesText(const decaydata::DataSet &set, const Query &query,
                           std::string_view dataSet, const std::vector<Candidate> &candidates);

// One table row of a line (without line end): energy, type, intensity, nuclide, half-life, via.
std::string lineRow(const decaydata::DataSet &set, const FoundLine &line);
inline constexpr std::string_view LineHeads =
    " Energy keV  Type   Intensity %  Nuclide   Half-life      Via";

// The rows of one candidate: rank, nuclide, half-life, energies explained, score (three
// significant digits) and the doubtful mark, then one row per explaining line.
std::vector<std::string> candidateRows(const decaydata::DataSet &set, const Query &query,
                                       const Candidate &candidate, std::size_t rank);
inline constexpr std::string_view CandidateHeads =
    "Rank  Nuclide   Half-life      Explains     Score %";

// CSV: a header line, then one row per line (per explained energy of each candidate).
std::string linesCsv(const decaydata::DataSet &set, const std::vector<FoundLine> &lines,
                     std::size_t limit);
std::string candidatesCsv(const decaydata::DataSet &set, const std::vector<Candidate> &candidates,
                          std::size_t limit);
// JSON: an array of line objects, or of candidate objects with their lines.
std::string linesJson(const decaydata::DataSet &set, const std::vector<FoundLine> &lines,
                      std::size_t limit);
std::string candidatesJson(const decaydata::DataSet &set, const std::vector<Candidate> &candidates,
                           std::size_t limit);

} // namespace linesearch
