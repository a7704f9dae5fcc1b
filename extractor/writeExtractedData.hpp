// Writing the extracted data set: a radiation file (".rad") with a header line and the emission
// lines of every listed nuclide, and a beta spectrum file (".bet") with the spectra of those that
// have one, both with provenance header lines and CR LF line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "decaydata/indexRecord.hpp"
#include "extractor/outputFile.hpp"

namespace extractor {

inline constexpr std::string_view ProgramVersionText = "PELLAM32 Ver.4.5 (Mar 23, 2003) ";
inline constexpr int HeaderLineWidth = 80;
inline constexpr long long MaxExtractedBetaPoints = 151; // grid energies for points 1 to 150

// Where the data came from, each line a fixed field of HeaderLineWidth characters.
struct HeaderLines {
    std::string program;
    std::string index;
    std::string radiation;
    std::string beta;
};

// The text cut or padded with blanks to HeaderLineWidth characters.
std::string headerField(std::string_view text);

enum class ExtractionEnd {
    Written, // both files written (or only the radiation file, when no nuclide has a spectrum)
    Failed,  // a read or write error was reported; no file was written or replaced
    Fatal    // a listed name is not in the index: the program must end
};

// Asks for the output names and writes the two files for names (7-character names, in order) from
// the open data files, then prints a line of 10 "-", an empty line and "Press any key to exit",
// and waits for a key. A name not found in the index stops everything after "Fatal error: index
// of <name> returned as zero." and a key, with no file written.
ExtractionEnd writeExtractedData(const std::vector<std::string> &names, const HeaderLines &headers);

// Writes one nuclide's block of the beta spectrum file: the header line (name, half-life and
// decay modes of fields), then NB points, points 1
// to NB - 1 at the grid energies and the last at the endpoint energy (record B + 1) when that
// lies above G(NB - 1), else at G(NB - 1) x 1.001. NB must be 2 to 151. False with a message when
// a record cannot be read.
bool writeBetaSpectrum(OutputFile &out, const decaydata::IndexRecord &fields, long long B,
                       long long NB, std::string &message);

} // namespace extractor
