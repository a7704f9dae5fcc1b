// Decay modes of the ENDF-6 decay format (RTYP) and what the data set makes of them. RTYP holds
// one digit per step of a decay: 1 beta-, 2 electron capture or beta+, 3 isomeric transition,
// 4 alpha, 5 neutron, 6 spontaneous fission, 7 proton; 1.5 is beta- followed by a neutron,
// 1.55 by two neutrons.
//
// Mode codes written to the index (two characters each):
//   RTYP    code  decay                         RTYP    code  decay
//   1       B-    beta-                         2.4     EA    EC/beta+, then alpha
//   1.1     2B    double beta-                  2.6     EF    EC/beta+, then fission
//   1.4     BA    beta-, then alpha             2.7     EP    EC/beta+, then a proton
//   1.5     BN    beta-, then a neutron         2.77    E2    EC/beta+, then two protons
//   1.55    B2    beta-, then two neutrons      3       IT    isomeric transition
//   1.555   B3    beta-, then three neutrons    4       A     alpha (A and a blank)
//   1.5555  B4    beta-, then four neutrons     5       N     neutron (N and a blank)
//   2       EC    electron capture              5.5     2N    two neutrons
//           B+    beta+                         6       SF    spontaneous fission
//                                               7       P     proton (P and a blank)
//                                               7.7     2P    two protons
// The EC/beta+ mode (RTYP 2) is split by its positrons: B+ takes the positrons emitted per decay
// (the sum of RIS x FD over the mode's EC/beta+ lines) and EC the rest of the mode's branching,
// so a nuclide such as Cu-64 shows "EC B- B+". Any other RTYP takes the code of its first step.
// Codes are listed in falling order of branching; of more than three, the three largest are
// written (the build report lists the nuclides concerned).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "decaybuild/decayEvaluation.hpp"

namespace decaybuild {

// The steps of an RTYP value as digits ("15" for 1.5); empty when it is not a valid decay type
// (a digit outside 1 to 7, more than 6 steps, or not a positive number).
std::string modeSteps(double rtyp);

struct DaughterOf {
    bool valid = false;   // false for invalid steps
    bool fission = false; // a step is spontaneous fission: no daughter nuclide
    int z = 0;
    int a = 0;
};

// The nuclide left after the steps, starting from (z, a).
DaughterOf daughterOf(int z, int a, std::string_view steps);

// The two-character code of a mode (from the table above, RTYP 2 giving "EC"); "??" when the
// steps are empty.
std::string_view modeCode(std::string_view steps);

struct ModeShare {
    std::string code;       // two characters
    double branching = 0.0; // fraction of decays
};

// The evaluation's modes merged by code and sorted by falling branching (stable for equal
// branching), with RTYP 2 split into EC and B+ as described above; zero branchings dropped.
std::vector<ModeShare> modeShares(const DecayEvaluation &evaluation);

// The 8-character decay mode field: the codes of up to three modes side by side, blank-padded.
std::string decayModeField(const std::vector<ModeShare> &shares);

} // namespace decaybuild
