// The summary program's reader of a nuclide's radiation records: per-type totals, the photon list
// for the dose-rate constants and the specific activity.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/timest.hpp"
#include "decaydata/radiationTypes.hpp"
#include "platform/recordFile.hpp"

namespace decaydata {

inline constexpr double PhotonListThreshold = 0.01; // [MeV] photons listed from 10 keV on

struct TypeTotal {
    int count = 0;       // records counted
    double yield = 0.0;  // sum of yields [per decay]
    double energy = 0.0; // sum of yield x energy [MeV per decay]
};

struct PhotonLine {
    double logEnergy = 0.0; // natural logarithm of the energy in MeV
    double yield = 0.0;     // [per decay]
};

// A record whose type code is none of 1 to 9: what the diagnostic line shows of it.
struct UnknownTypeCode {
    long long i = 0;      // position among the nuclide's records, from 1
    long long record = 0; // record number in the radiation file, P + i
    long long count = 0;  // N, the nuclide's radiation records
    std::int64_t code = 0;
    double yieldPerDecay = 0.0;
};

struct RadiationSummary {
    std::array<TypeTotal, RadiationTypeCount + 1> totals{}; // index = type code; 0 unused
    std::vector<PhotonLine> photons; // in record order; sized by the index's photon list size
                                     // but never cut short by it
    double specificActivity = 0.0;   // [TBq/g]; 0 when the atomic mass is 0
    bool complete = true;            // false when a record could not be read
    std::string message;             // why the summary is incomplete
    // What the reader met on the way, for the program to show in this order, each followed by a
    // key wait: a half-life unit that cannot be translated (looked at only with an atomic mass; the
    // number is then taken as seconds unconverted), then the records of unknown type codes.
    common::TimestResult halfLife;
    std::vector<UnknownTypeCode> unknownCodes;
};

// Reads index record r and its radiation records. A record of code 1-8 with yield > 0 is counted;
// code 9 and non-positive yields are skipped; any other code is skipped and listed in
// unknownCodes. Records that lie beyond the radiation file end the reading: the summary holds what
// was read and says so. Nothing is printed.
RadiationSummary readRadiations(const platform::RecordFile &index,
                                const platform::RecordFile &radiation, long long r);

} // namespace decaydata
