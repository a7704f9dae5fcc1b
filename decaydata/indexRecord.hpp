// One nuclide record of the index file, every field parsed once: the text fields padded to their
// widths, the numbers read as the programs have always read them (whole numbers rounded, a field
// without a number as 0).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "decaydata/recordLayouts.hpp"
#include "platform/recordFile.hpp"

namespace decaydata {

struct IndexRecord {
    std::string name;               // NameWidth characters as stored, e.g. "Co-60  "
    std::string halfLifeValue;      // 8 characters
    std::string halfLifeUnit;       // 2 characters, e.g. "y ", "ky"
    std::string decayModes;         // 8 characters: up to three 2-character codes
    long long radiationPointer = 0; // P: the radiation records are P + 1 .. P + N
    long long radiationCount = 0;   // N
    long long betaPointer = 0;      // B: the beta block starts at record B + 1
    long long betaCount = 0;        // NB, spectrum points (0: no spectrum)
    // Daughter record numbers: 0 none, FissionRecordNumber spontaneous fission.
    std::array<long long, 3> daughter{};
    std::array<double, 3> branch{}; // branching fractions to those daughters
    double alphaEnergy = 0.0;       // [MeV per decay]
    double electronEnergy = 0.0;    // [MeV per decay]
    double photonEnergy = 0.0;      // [MeV per decay]
    // The six count fields, in IndexField::Counts order; counts[1] is the photon list size.
    std::array<long long, IndexField::Counts.size()> counts{};
    double atomicMass = 0.0; // [g/mol], 0 when none is given
};

// The fields of one index record's text (a field the text does not reach reads as blanks).
IndexRecord parseIndexRecord(std::string_view record);

// Index record r of the file, checked (see readCheckedRecord); false with a message when it
// cannot be read.
bool readIndexRecord(const platform::RecordFile &index, long long r, IndexRecord &fields,
                     std::string &message);

} // namespace decaydata
