// The extracted radiation and beta spectrum files.
#include "extractor/writeExtractedData.hpp"

#include <array>
#include <cstdint>

#include "common/nuclideName.hpp"
#include "common/numberField.hpp"
#include "common/numberMask.hpp"
#include "common/runStamp.hpp"
#include "decaydata/dataFiles.hpp"
#include "decaydata/findNuclide.hpp"
#include "decaydata/radiationTypes.hpp"
#include "decaydata/readBetaSpectrum.hpp"
#include "decaydata/readCheckedRecord.hpp"
#include "extractor/askOutputFile.hpp"
#include "extractor/fissionComponents.hpp"
#include "platform/console.hpp"

namespace extractor {

namespace {

using decaydata::fieldText;
namespace RadiationField = decaydata::RadiationField;

// The five lines that stand for a fission record: code text and label text.
struct FissionLineText {
    std::string_view code;
    std::string_view label;
};
constexpr std::array<FissionLineText, 5> FissionLineTexts{
    {{" 9", " ff"}, {"10", " n "}, {"11", " pg"}, {"12", " dg"}, {"13", " sb"}}};

constexpr int FirstFissionCode = decaydata::RadiationCode::Fission;

// The masks of the six count fields in the radiation file's nuclide header line.
constexpr std::array<int, decaydata::IndexField::Counts.size()> CountMaskWidths{3, 4, 3, 5, 3, 2};

std::string fixedField(std::string_view text, std::size_t width) {
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    return field;
}

std::string nuclideHeading(const decaydata::IndexRecord &f) {
    namespace IndexField = decaydata::IndexField;
    const auto width = [](decaydata::FieldSpec field) {
        return static_cast<std::size_t>(field.width);
    };
    return fixedField(f.name, width(IndexField::Name)) + " " +
           fixedField(f.halfLifeValue, width(IndexField::HalfLifeValue)) +
           fixedField(f.halfLifeUnit, width(IndexField::HalfLifeUnit)) +
           fixedField(f.decayModes, width(IndexField::DecayModes));
}

void writeProvenance(OutputFile &out, std::string_view firstLine, const HeaderLines &headers,
                     std::string_view dataLine) {
    out.writeLine(std::string(firstLine) + common::upperCase(out.name()));
    out.writeLine(common::runStamp(ProgramVersionText));
    out.writeLine(common::trimTrailingBlanks(headers.program));
    out.writeLine(common::trimTrailingBlanks(headers.index));
    out.writeLine(common::trimTrailingBlanks(dataLine));
}

std::vector<std::string> dataSetFiles() {
    const decaydata::DataFiles &files = decaydata::dataFiles();
    return {files.index.path(), files.radiation.path(), files.beta.path()};
}

void finish() {
    platform::printLine(std::string(10, '-'));
    platform::endLine();
    platform::printLine("Press any key to exit");
    platform::waitKey();
}

// The radiation lines of one nuclide: records P + 1 to P + N.
bool writeRadiationLines(OutputFile &out, std::string_view name, long long P, long long N,
                         std::string &message) {
    const platform::RecordFile &radiation = decaydata::dataFiles().radiation;
    for (long long j = 1; j <= N; ++j) {
        std::string_view record;
        if (!decaydata::readCheckedRecord(radiation, decaydata::DataFileKind::Radiation, P + j,
                                          record, message))
            return false;
        const std::int64_t code = common::wholeNumberValue(fieldText(record, RadiationField::Type));
        const double first = common::numberValue(fieldText(record, RadiationField::Yield));
        const double second = common::numberValue(fieldText(record, RadiationField::Energy));
        if (code < FirstFissionCode) {
            const std::string_view label = decaydata::radiationType(code).label;
            out.writeLine(common::formatWhole(static_cast<double>(code), 2) +
                          common::mask5(first * 0.01) + common::mask5(second) + " " +
                          std::string(label));
            continue;
        }
        const FissionComponents fission = fissionComponents(name, first, second);
        if (fission.status != FissionStatus::Ok) {
            platform::printLine(
                "Fission record of " + std::string(name) + " left out: " +
                (fission.status == FissionStatus::NoMassNumber
                     ? std::string("the name has no mass number.")
                     : std::string("the name does not begin with an element symbol.")));
            continue;
        }
        for (std::size_t k = 0; k < FissionLineTexts.size(); ++k)
            out.writeLine(
                std::string(FissionLineTexts[k].code) + common::mask5(fission.lines[k].yield) +
                common::mask5(fission.lines[k].energyMeV) + std::string(FissionLineTexts[k].label));
    }
    return true;
}

// Puts the radiation file and the beta file (when one was started) in place together: both are
// written and flushed to disk under their temporary names before either is renamed, so that a
// full disk or a failed write leaves neither. A failure is reported with the file it struck.
// True when both are in place.
bool commitBoth(OutputFile &rad, OutputFile &bet) {
    const bool withBeta = bet.isOpen();
    std::string message;
    if (!rad.finish(message) || (withBeta && !bet.finish(message))) {
        rad.discard();
        bet.discard();
        platform::printLine(message);
        platform::printLine("No file was written.");
        return false;
    }
    if (!rad.replaceTarget(message)) {
        bet.discard();
        platform::printLine(message);
        platform::printLine("No file was written.");
        return false;
    }
    // The last step that can fail after the radiation file is in place: a rename, which fails
    // only when the beta file's target has been made a directory or its folder taken away since
    // the name was given.
    if (withBeta && !bet.replaceTarget(message)) {
        platform::printLine(message);
        platform::printLine(rad.name() + " was written, " + bet.name() + " was not.");
        return false;
    }
    return true;
}

} // namespace

std::string headerField(std::string_view text) {
    return fixedField(text, HeaderLineWidth);
}

bool writeBetaSpectrum(OutputFile &out, const decaydata::IndexRecord &fields, long long B,
                       long long NB, std::string &message) {
    if (NB < 2 || NB > MaxExtractedBetaPoints) {
        message = "Beta spectrum of " + std::string(common::trimBlanks(fields.name)) +
                  " left out: " + std::to_string(NB) + (NB == 1 ? " point" : " points") +
                  ", where 2 to " + std::to_string(MaxExtractedBetaPoints) + " can be written.";
        return false;
    }
    const platform::RecordFile &beta = decaydata::dataFiles().beta;
    const auto &grid = decaydata::betaEnergyGrid();
    std::string_view record;
    if (!decaydata::readCheckedRecord(beta, decaydata::DataFileKind::Beta, B + 1 + NB, record,
                                      message))
        return false; // the whole block is in the file
    if (!decaydata::readCheckedRecord(beta, decaydata::DataFileKind::Beta, B + 1, record, message))
        return false;
    const double endpointMeV = common::numberValue(fieldText(record, decaydata::BetaField::Value));
    out.writeLine(nuclideHeading(fields) + common::formatWhole(static_cast<double>(NB), 4));
    const auto point = [&](double energyMeV, std::string_view valueRecord) {
        out.writeLine(" " + common::formatFixed5(energyMeV) +
                      common::mask3(common::numberValue(
                          fieldText(valueRecord, decaydata::BetaField::Value))));
    };
    for (long long k = 1; k <= NB - 1; ++k) {
        if (!decaydata::readCheckedRecord(beta, decaydata::DataFileKind::Beta, B + k + 1, record,
                                          message))
            return false;
        point(grid[static_cast<std::size_t>(k)], record);
    }
    if (!decaydata::readCheckedRecord(beta, decaydata::DataFileKind::Beta, B + NB + 1, record,
                                      message))
        return false;
    const double below = grid[static_cast<std::size_t>(NB - 1)];
    point(below < endpointMeV ? endpointMeV : below * 1.001, record);
    return true;
}

ExtractionEnd writeExtractedData(const std::vector<std::string> &names,
                                 const HeaderLines &headers) {
    const decaydata::DataFiles &files = decaydata::dataFiles();
    const std::vector<std::string> protectedFiles = dataSetFiles();
    OutputFile rad;
    askOutputFile("Provide name for radiation file; ext RAD assumed", ".rad", protectedFiles, rad);
    writeProvenance(rad, "This is PELLAM32 radiation data file ", headers, headers.radiation);

    OutputFile bet;
    std::string failure;
    for (const std::string &listed : names) {
        const std::string_view name = common::trimBlanks(listed);
        std::string message;
        const long long rec =
            decaydata::findNuclide(files.index, name, decaydata::NameCompare::BothTrimmed, message);
        if (rec == 0) {
            if (!message.empty()) platform::printLine(message);
            platform::printLine("Fatal error: index of " + std::string(name) +
                                " returned as zero.");
            platform::printLine("Press Ctrl+break to exit program");
            platform::waitKey();
            return ExtractionEnd::Fatal;
        }
        decaydata::IndexRecord fields;
        if (!decaydata::readIndexRecord(files.index, rec, fields, failure)) break;
        const long long P = fields.radiationPointer;
        const long long N = fields.radiationCount;
        const long long B = fields.betaPointer;
        const long long NB = fields.betaCount;

        std::string heading =
            nuclideHeading(fields) + common::formatWhole(static_cast<double>(N), 4);
        for (std::size_t k = 0; k < fields.counts.size(); ++k)
            heading +=
                common::formatWhole(static_cast<double>(fields.counts[k]), CountMaskWidths[k]);
        rad.writeLine(heading);
        if (!writeRadiationLines(rad, name, P, N, failure)) break;

        if (NB <= 0) continue;
        if (NB < 2 || NB > MaxExtractedBetaPoints) {
            std::string leftOut;
            writeBetaSpectrum(bet, fields, B, NB, leftOut);
            platform::printLine(leftOut);
            continue;
        }
        if (!bet.isOpen()) {
            askOutputFile("Provide name for beta spectrum file; ext BET assumed", ".bet",
                          protectedFiles, bet);
            writeProvenance(bet, "This is PELLAM32 beta spectra file ", headers, headers.beta);
        }
        if (!writeBetaSpectrum(bet, fields, B, NB, failure)) break;
    }

    if (!failure.empty()) {
        platform::printLine("Extraction stopped: " + failure);
        platform::printLine("No file was written.");
        rad.discard();
        bet.discard();
        finish();
        return ExtractionEnd::Failed;
    }
    const bool written = commitBoth(rad, bet);
    finish();
    return written ? ExtractionEnd::Written : ExtractionEnd::Failed;
}

} // namespace extractor
