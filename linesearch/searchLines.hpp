// The answers to a query: the lines within a window of one energy, the candidates that explain
// several energies at once, and the strongest lines of one nuclide.
#pragma once

#include <cstdint>
#include <vector>

#include "decaydata/readDataSet.hpp"
#include "linesearch/lineTable.hpp"
#include "linesearch/query.hpp"

namespace linesearch {

struct FoundLine {
    std::int32_t nuclide = 0; // the listed nuclide (the parent for a progeny line)
    std::int32_t via = -1;    // the member that emits it; -1 for the nuclide's own line
    std::int32_t line = 0;    // position of the emitter's record in DataSet::lines
    std::int32_t code = 0;    // radiation type code
    double energy_keV = 0.0;
    double intensity_percent = 0.0; // per decay of the listed nuclide
    double searched_keV = 0.0;      // the energy whose window holds the line
};

// Lines within the query's window of energy_keV (edges included) of the query's types, of
// nuclides within its half-life range, with at least its minimum intensity; with progeny, also
// the lines of each parent's progeny in equilibrium, listed under the parent. Unsorted.
std::vector<FoundLine> findLines(const decaydata::DataSet &set, const LineTable &table,
                                 const Query &query, double energy_keV);

// The query's first energy: findLines in the order of query.sort (distance from the energy then
// intensity; intensity, highest first; energy; half-life, longest first; name), ties broken by
// intensity, name and emitter.
std::vector<FoundLine> searchLines(const decaydata::DataSet &set, const LineTable &table,
                                   const Query &query);

struct Candidate {
    std::int32_t nuclide = 0;
    int matched = 0;              // energies explained
    double score = 0.0;           // sum of the explaining lines' intensities [percent per decay]
    bool doubtful = false;        // its strongest line within the searched span lies in no window
    std::vector<FoundLine> lines; // the line explaining each explained energy, in query order
};

// Several energies: every nuclide (with progeny: every parent with its progeny) that explains at
// least one of them. The line explaining an energy is the candidate's most intense line in its
// window. Ranked by energies explained, then the score rounded to three significant digits, then
// half-life (longest first, unknown last), then name.
std::vector<Candidate> identify(const decaydata::DataSet &set, const LineTable &table,
                                const Query &query);

// The lines of the nuclide (with progeny when the query asks for it) of the query's types, the
// most intense first.
std::vector<FoundLine> strongestLines(const decaydata::DataSet &set, const LineTable &table,
                                      const Query &query, std::int32_t nuclide);

// The value rounded to three significant digits (the ranking's score).
double roundedScore(double value);

// The nuclide's half-life for sorting: seconds, or -1 when unknown.
double sortingHalfLife(const decaydata::DataSet &set, std::int32_t nuclide);

} // namespace linesearch
