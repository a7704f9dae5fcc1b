// Where the chain construction reads its nuclides from: an index file on disk for the programs, or
// the index records a builder holds in memory. The construction needs only a lookup by name and
// the chain fields of a record by number.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace chainbuild {

// The fields of one index record that a chain uses.
struct MemberRecord {
    std::string name;         // 7 characters
    std::string halfLifeText; // 8 characters
    std::string halfLifeUnit; // 2 characters
    // Daughter record numbers: 0 none, decaydata::FissionRecordNumber spontaneous fission,
    // otherwise a nuclide record of the same index.
    std::array<long long, 3> daughter{};
    std::array<double, 3> fraction{};
    double alphaEnergy = 0.0;    // [MeV per decay]
    double electronEnergy = 0.0; // [MeV per decay]
    double photonEnergy = 0.0;   // [MeV per decay]
};

class ChainSource {
public:
    virtual ~ChainSource() = default;
    // Record number of the parent named name (7 characters, blank-padded, index form), 0 when the
    // index has no such nuclide. False with a message when the index cannot be searched.
    virtual bool findParent(std::string_view name, long long &record,
                            std::string &message) const = 0;
    // The chain fields of nuclide record `record`. False with a message naming the record when it
    // cannot be read, holds numbers out of range, or names a daughter that is neither 0, fission
    // nor a nuclide record of the index.
    virtual bool readMember(long long record, MemberRecord &member, std::string &message) const = 0;
};

} // namespace chainbuild
