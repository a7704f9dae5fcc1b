// The data-set readers over arbitrary index, radiation and beta file bytes (the input's three
// parts, see fuzzSupport.hpp), opened with the line lengths 150, 25 and 9: the header range, the
// binary search for every nuclide name of the index, the radiation reader, the beta spectrum
// reader, the whole orvane32 report of every nuclide and an extraction of all of them, on the
// scripted console; the whole-set loader and the emission search over what it loads.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/nuclideName.hpp"
#include "common/numberField.hpp"
#include "common/program.hpp"
#include "decaydata/dataFiles.hpp"
#include "decaydata/findNuclide.hpp"
#include "decaydata/readBetaSpectrum.hpp"
#include "decaydata/readRadiations.hpp"
#include "decaydata/recordLayouts.hpp"
#include "decaydata/readDataSet.hpp"
#include "extractor/writeExtractedData.hpp"
#include "linesearch/lineTable.hpp"
#include "linesearch/searchLines.hpp"
#include "fuzz/fuzzSupport.hpp"
#include "platform/console.hpp"
#include "summary/summaryDialogue.hpp"

using fuzzsupport::check;
namespace Field = decaydata::IndexField;

namespace {

constexpr long long MostRecordsVisited = 40; // keeps one run short on a large input

std::string_view comparedName(std::string_view stored, decaydata::NameCompare how) {
    if (how == decaydata::NameCompare::AsStored) return stored;
    if (how == decaydata::NameCompare::RecordLeftTrimmed) return common::trimLeadingBlanks(stored);
    return common::trimBlanks(stored);
}

void checkLookup(const platform::RecordFile &index, std::string_view name,
                 decaydata::NameCompare how) {
    std::string message;
    const long long found = decaydata::findNuclide(index, name, how, message);
    if (found == 0) return;
    std::string_view record;
    check(index.read(found, record, message), "findNuclide returned a record it cannot read");
    const std::string_view sought =
        how == decaydata::NameCompare::BothTrimmed ? common::trimBlanks(name) : name;
    check(comparedName(decaydata::fieldText(record, Field::Name), how) == sought,
          "findNuclide returned a record of another name");
}

void checkRadiations(const decaydata::DataFiles &files, long long r) {
    const decaydata::RadiationSummary summary =
        decaydata::readRadiations(files.index, files.radiation, r);
    check(std::isfinite(summary.specificActivity), "specific activity not finite");
    long long photons = 0, counted = 0;
    for (int code = 1; code <= decaydata::RadiationTypeCount; ++code) {
        const decaydata::TypeTotal &total = summary.totals[static_cast<std::size_t>(code)];
        check(total.count >= 0, "negative count");
        counted += total.count;
        if (code <= 3) photons += total.count;
    }
    check(static_cast<long long>(summary.photons.size()) <= photons,
          "more photon lines than photon records counted");
    check(counted <= files.radiation.recordCount(), "more records counted than the file has");
    check(summary.complete || !summary.message.empty(), "incomplete without a message");
}

void checkSpectrum(const platform::RecordFile &beta, long long B, long long NB) {
    decaydata::BetaSpectrum spectrum;
    const decaydata::BetaReadStatus status = decaydata::readBetaSpectrum(beta, B, NB, spectrum);
    if (!status.ok) {
        check(!status.message.empty() && spectrum.energy.empty(), "refused without a message");
        return;
    }
    const auto points = static_cast<std::size_t>(NB);
    check(spectrum.energy.size() == points && spectrum.value.size() == points, "spectrum size");
    check(spectrum.energy[0] == 0.0, "first point not at energy 0");
    // The last point lies above the one before it, except that a two-point spectrum whose
    // endpoint is not above 0 has both points at 0 (0 x 1.001).
    for (std::size_t j = 1; j < points; ++j)
        check(spectrum.energy[j] > spectrum.energy[j - 1] ||
                  (j == points - 1 && spectrum.energy[j] == 0.0),
              "spectrum energies not rising");
}

// The whole set loaded (or refused with a message), its line table built (or a decay loop
// named), and one search and one identification over it, with progeny: every line found lies in
// its window and has a finite intensity.
void checkLineSearch(const decaydata::DataFiles &files) {
    decaydata::DataSet set;
    const decaydata::DataSetLoad load = decaydata::loadDataSet(files.index, files.radiation, set);
    if (load.status != decaydata::DataSetStatus::Loaded) {
        check(!load.message.empty() && set.nuclides.empty(), "refused load without a message");
        return;
    }
    for (const auto &n : set.nuclides)
        check(n.firstLine + n.lineCount <= set.lines.size(), "nuclide lines beyond the set");
    linesearch::LineTable table;
    if (const auto built = linesearch::buildLineTable(set, table);
        built.status != linesearch::TableStatus::Built) {
        check(!built.message.empty(), "decay loop without a message");
        return;
    }
    for (const auto &link : table.progeny)
        check(std::isfinite(link.factor) && link.factor >= 0.0, "progeny factor");
    linesearch::Query query;
    query.progeny = true;
    query.types.fill(true);
    query.window.value = 500.0;
    query.energies_keV = {600.0};
    for (const auto &line : linesearch::searchLines(set, table, query))
        check(std::isfinite(line.intensity_percent) && std::fabs(line.energy_keV - 600.0) <= 500.01,
              "line outside its window");
    query.energies_keV = {100.0, 1000.0};
    for (const auto &candidate : linesearch::identify(set, table, query))
        check(candidate.matched >= 1 && candidate.matched <= 2 && std::isfinite(candidate.score),
              "candidate");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::vector<std::string_view> parts =
        fuzzsupport::splitParts(fuzzsupport::asText(data, size), 3);
    const std::string &dir = fuzzsupport::scratchDirectory();
    static const bool entered = ::chdir(dir.c_str()) == 0;
    check(entered, "cannot enter the scratch directory");
    fuzzsupport::writeFile("set.ndx", parts[0]);
    fuzzsupport::writeFile("set.rad", parts[1]);
    fuzzsupport::writeFile("set.bet", parts[2]);
    ::unlink("out.rad");
    ::unlink("out.bet");

    decaydata::DataFiles &files = decaydata::dataFiles();
    if (!files.index.open("set.ndx", decaydata::IndexRecordLength).ok) return 0;
    const bool radOpen = files.radiation.open("set.rad", decaydata::RadiationRecordLength).ok;
    const bool betOpen = files.beta.open("set.bet", decaydata::BetaRecordLength).ok;

    platform::consoleOpen(platform::Backend::Scripted, "orvane32");
    common::setCurrentProgram(common::ProgramId::Summary);

    decaydata::IndexRange range;
    std::string message;
    if (!decaydata::readIndexRange(files.index, range, message)) {
        check(!message.empty(), "damaged header without a message");
        return 0;
    }
    if (range.first <= range.last)
        check(range.first >= 2 && range.last <= files.index.recordCount(), "range accepted");
    const long long last = std::min(range.last, range.first + MostRecordsVisited - 1);

    std::vector<std::string> names;
    for (long long r = range.first; r <= last; ++r) {
        std::string_view record;
        if (!files.index.read(r, record, message)) break;
        const std::string name(decaydata::fieldText(record, Field::Name));
        for (const auto how :
             {decaydata::NameCompare::AsStored, decaydata::NameCompare::BothTrimmed,
              decaydata::NameCompare::RecordLeftTrimmed})
            checkLookup(files.index, name, how);
        names.push_back(name);
        if (radOpen) {
            checkRadiations(files, r);
            if (betOpen)
                summary::printNuclideReport(
                    common::trimBlanks(name).empty() ? std::string(7, ' ') : name, r, "SET");
        }
        const long long B =
            common::wholeNumberValue(decaydata::fieldText(record, Field::BetaPointer));
        const long long NB =
            common::wholeNumberValue(decaydata::fieldText(record, Field::BetaCount));
        if (betOpen && NB > 0) checkSpectrum(files.beta, B, NB);
    }

    if (radOpen) checkLineSearch(files);

    if (radOpen && betOpen && !names.empty()) {
        // Two answers: the radiation and the beta file names; a key ends the extraction.
        platform::consoleOpen(platform::Backend::Scripted, "pellam32");
        common::setCurrentProgram(common::ProgramId::Extractor);
        platform::scriptKeys("out\nout\n");
        const extractor::HeaderLines headers{"program", "index", "radiation", "beta"};
        extractor::writeExtractedData(names, headers);
    }
    files.index.close();
    files.radiation.close();
    files.beta.close();
    return 0;
}
