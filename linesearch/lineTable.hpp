// The search structure over a loaded data set: every emission line sorted by energy, and for every
// nuclide the parents in whose equilibrium progeny it stands, with its decays per decay of each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "decaydata/readDataSet.hpp"
#include "platform/largeArray.hpp"

namespace linesearch {

// A link of the progeny relation: a nuclide (the parent, or the member below it) and the member's
// decays per decay of the parent, summed over every path between them.
struct ProgenyLink {
    std::int32_t nuclide = 0;
    double factor = 0.0;
};

struct LineTable {
    // Every emission line (type codes 1 to 8, positive yield) of the set in ascending energy,
    // equal energies in data-set order: its energy, and its position in DataSet::lines (its type
    // and yield are its record's, its nuclide emitterOf it). Two arrays of 12 bytes a line
    // together: the table holds every line of the library, and each page of it first written
    // costs the load more than the work of filling it.
    platform::LargeVector<double> energies_keV;
    platform::LargeVector<std::int32_t> lines;
    // Per nuclide m: the parents whose progeny in equilibrium holds m,
    // ancestors[ancestorStart[m] .. ancestorStart[m + 1]).
    std::vector<std::size_t> ancestorStart;
    std::vector<ProgenyLink> ancestors;
    // Per parent a: the members of its progeny in equilibrium, in descent order,
    // progeny[progenyStart[a] .. progenyStart[a + 1]).
    std::vector<std::size_t> progenyStart;
    std::vector<ProgenyLink> progeny;

    std::span<const ProgenyLink> ancestorsOf(std::size_t m) const {
        return std::span(ancestors).subspan(ancestorStart[m],
                                            ancestorStart[m + 1] - ancestorStart[m]);
    }
    std::span<const ProgenyLink> progenyOf(std::size_t a) const {
        return std::span(progeny).subspan(progenyStart[a], progenyStart[a + 1] - progenyStart[a]);
    }
};

// The nuclide (position in DataSet::nuclides) of a position in DataSet::lines.
std::int32_t emitterOf(const decaydata::DataSet &set, std::int32_t line);

// The line's energy in keV: the value its record holds in MeV, times 1000, rounded to the digits
// the record gives, so that 0.6617 MeV is 661.7 keV exactly as a double reads "661.7" (the
// product alone may come out one unit of the last place off).
double lineEnergy_keV(const decaydata::DataSetLine &line);

enum class TableStatus { Built, DecayLoop };

struct TableBuild {
    TableStatus status = TableStatus::Built;
    std::string message; // DecayLoop: the nuclides on the loop
};

// Builds the table. The progeny of a parent in secular equilibrium: walking down its complete
// decay chain (every daughter link of the index, fission left out), each member whose half-life
// is shorter than the parent's, reached through such members only; a member as long-lived as the
// parent or longer, or of unknown half-life, ends its branch. A member's factor is the sum over
// the paths to it of the product of the branching fractions along the path. Daughters that lead
// back to an ancestor are refused as a decay loop.
TableBuild buildLineTable(const decaydata::DataSet &set, LineTable &table);

} // namespace linesearch
