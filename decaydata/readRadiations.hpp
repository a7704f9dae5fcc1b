// The summary program's reader of a nuclide's radiation records: per-type totals, the photon list
// for the dose-rate constants and the specific activity.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/recordFile.hpp"

namespace decaydata {

inline constexpr int RadiationTypeCount = 8;        // codes 1-8 are counted; 9 is a fission record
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

struct RadiationSummary {
    std::array<TypeTotal, RadiationTypeCount + 1> totals{}; // index = type code; 0 unused
    std::vector<PhotonLine> photons; // in record order; sized by the index's photon list size
                                     // but never cut short by it
    double specificActivity = 0.0;   // [TBq/g]; 0 when the atomic mass is 0
    bool complete = true;            // false when a record could not be read
    std::string message;             // why the summary is incomplete
};

// Reads index record r and its radiation records. A record of code 1-8 with yield > 0 is counted;
// code 9 and non-positive yields are skipped; any other code prints the diagnostic line
// "i, irec, ndecay, ic, Freq =" with its values and waits for a key. Records that lie beyond the
// radiation file end the reading: the summary holds what was read and says so.
RadiationSummary readRadiations(const platform::RecordFile &index,
                                const platform::RecordFile &radiation, long long r);

} // namespace decaydata
