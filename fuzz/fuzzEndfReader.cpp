// The data-set builder's ENDF-6 reader over an arbitrary tape: the split into lines, the control
// fields, the 11-column numbers of every field and the reading of every material (MF1/MT451,
// MT452, MF8/MT457). Every material left out must be named in one problem line that says where
// ("file, line n ..."), and the count returned must be the number of those lines. A tape that
// holds no section (a text file beside the evaluations) gives no evaluation. The seeds include
// lines that end at column 75, a blank identification material and a line with shifted columns.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "decaybuild/endfNumber.hpp"
#include "decaybuild/endfRecords.hpp"
#include "decaybuild/readDecayTape.hpp"
#include "fuzz/fuzzSupport.hpp"

using fuzzsupport::check;

namespace {

constexpr std::size_t FieldWidth = 11;
constexpr std::size_t FieldsPerLine = 6;
constexpr std::string_view TapeName = "fuzz.endf";

void checkFields(std::string_view line) {
    for (std::size_t k = 0; k < FieldsPerLine && k * FieldWidth < line.size(); ++k) {
        const std::string_view field = line.substr(k * FieldWidth, FieldWidth);
        const decaybuild::EndfReal real = decaybuild::readEndfReal(field);
        check(real.position <= field.size(), "real: position beyond the field");
        check(!std::isnan(real.value), "real: NaN");
        if (real.status != decaybuild::EndfNumberStatus::Ok) check(real.value == 0.0, "real value");
        const decaybuild::EndfInteger whole = decaybuild::readEndfInteger(field);
        check(whole.position <= field.size(), "integer: position beyond the field");
        if (whole.status != decaybuild::EndfNumberStatus::Ok)
            check(whole.value == 0, "integer value");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text = fuzzsupport::asText(data, size);
    decaybuild::EndfTape tape;
    tape.fileName = std::string(TapeName);
    decaybuild::splitTapeLines(text, tape.lines);
    std::size_t bytes = 0;
    for (const std::string_view line : tape.lines) {
        check(line.data() >= text.data() && line.data() + line.size() <= text.data() + text.size(),
              "a line outside the tape");
        check(line.find('\n') == std::string_view::npos, "a line end inside a line");
        bytes += line.size();
        checkFields(line);
        decaybuild::EndfControl control;
        decaybuild::readControl(line, control);
    }
    check(bytes <= text.size(), "lines longer than the tape");

    const bool sections = decaybuild::holdsEndfSections(tape);
    std::vector<decaybuild::DecayEvaluation> evaluations;
    std::vector<std::string> problems;
    const int leftOut = decaybuild::readDecayTape(tape, evaluations, problems);
    if (!sections) check(evaluations.empty(), "an evaluation from a tape without sections");
    check(leftOut >= 0 && static_cast<std::size_t>(leftOut) == problems.size(),
          "materials left out without one problem line each");
    for (const std::string &problem : problems)
        check(problem.rfind(std::string(TapeName) + ", line ", 0) == 0,
              "a problem line that does not say where");
    return 0;
}
