#include "common/program.hpp"

#include <array>

namespace common {

namespace {

constexpr std::array<ProgramInfo, 5> Programs{{
    {ProgramId::Summary, "orvane32", "orvane32 Code: A Win32 Version", 26, "orvane.ini",
     "ORVANE.INI"},
    {ProgramId::Extractor, "pellam32", "PELLAM32 Code: A Win32 Version", 26, "pellam.ini",
     "PELLAM.INI"},
    {ProgramId::Chain, "brenmoor", "brenmoor Code: A Win32 Version", 28, "chain.ini", "CHAIN.INI"},
    {ProgramId::Calculator, "decaycalc", "decaycalc: decay calculator", 26, "decaycalc.ini",
     "DECAYCALC.INI"},
    {ProgramId::LineSearch, "linesearch", "linesearch: Emission Search", 26, "linesearch.ini",
     "LINESEARCH.INI"},
}};

ProgramId current = ProgramId::Summary;

} // namespace

const ProgramInfo &programInfo(ProgramId id) {
    return Programs[static_cast<std::size_t>(id)];
}

void setCurrentProgram(ProgramId id) {
    current = id;
}

const ProgramInfo &currentProgram() {
    return programInfo(current);
}

} // namespace common
