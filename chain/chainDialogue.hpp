// The chain program's dialogue: banner, help, element listings and the chain reports, until an
// empty answer.
#pragma once

#include <string>
#include <string_view>

#include "platform/recordFile.hpp"

namespace chain {

// Element symbols from H (1) to Og (118), two characters each, one-letter symbols followed by
// "-": entry k is characters 2k-1 and 2k.
inline constexpr std::string_view ElementTable =
    "H-HeLiBeB-C-N-O-F-NeNaMgAlSiP-S-ClArK-CaScTiV-"
    "CrMnFeCoNiCuZnGaGeAsSeBrKrRbSrY-ZrNbMoTcRuRhPd"
    "AgCdInSnSbTeI-XeCsBaLaCePrNdPmSmEuGdTbDyHoErTm"
    "YbLuHfTaW-ReOsIrPtAuHgTlPbBiPoAtRnFrRaAcThPaU-"
    "NpPuAmCmBkCfEsFmMdNoLrRfDbSgBhHsMtDsRgCnNhFlMcLvTsOg";

// What an answer asks for.
enum class AnswerKind { End, Parent, Help, Element, Invalid };

// Classifies the 7-character answer field by its trimmed length L: 0 ends, 3 or more is a parent
// nuclide, 1 or 2 containing "/?" asks for help, otherwise it is an element symbol when its first
// two characters (after a one-character answer has been widened with "-", which changes field)
// occur anywhere in ElementTable, case ignored, and invalid when not.
AnswerKind classifyAnswer(std::string &field);

// Runs the dialogue on the open index file whose resolved path is indexPath. commandLine is the
// first answer; when empty the banner and the first prompt are shown. Returns the exit status:
// 0 after an empty answer, 1 after an invalid element answer.
int chainDialogue(const std::string &commandLine, const std::string &indexPath,
                  platform::RecordFile &index);

// Lists the nuclides of the index whose names begin with the first two characters of field (case
// ignored), two to a line.
void listElementNuclides(const platform::RecordFile &index, std::string_view indexPath,
                         std::string_view field);

// The help screen.
void showChainHelp();

// Builds, reports, solves and assesses the chain of the answer in field (normalised in place).
void processParent(const platform::RecordFile &index, std::string &field);

} // namespace chain
