// Reads the materials of an ENDF-6 decay tape (one evaluation per file, or several in one tape):
// checks the tape's structure (control fields, section order, SEND/FEND/MEND/TEND lines) and
// reads MF1/MT451, MF1/MT452 and MF8/MT457 of every material.
#pragma once

#include <string>
#include <vector>

#include "decaybuild/decayEvaluation.hpp"
#include "decaybuild/endfRecords.hpp"

namespace decaybuild {

// Appends every well-formed material of the tape to evaluations. A material that is malformed
// (truncated, sections out of order or without their end line, a field that is not a number,
// counts that overrun their section, an MF8/MT457 layout that does not add up) is left out and
// one line "file, line n (MAT m, MF f, MT t): what" is appended to problems. Returns the number of
// materials left out.
int readDecayTape(const EndfTape &tape, std::vector<DecayEvaluation> &evaluations,
                  std::vector<std::string> &problems) noexcept;

// Whether the tape holds an ENDF-6 section at all: a line whose columns 67-75 give a material,
// file and section number (MAT > 0, MF > 0, MT > 0). A text file beside the evaluations (a
// README, a change log) has none and is no evaluation, not a malformed one.
bool holdsEndfSections(const EndfTape &tape) noexcept;

// Reads the MF8/MT457 section under cursor into evaluation (fields named as in the ENDF-6 format).
bool readDecaySection(SectionCursor &cursor, DecayEvaluation &evaluation,
                      std::string &error) noexcept;

} // namespace decaybuild
