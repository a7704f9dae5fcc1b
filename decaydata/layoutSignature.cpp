/*
 * Checks that the file opened for an INI key has the layout that key expects, by reading record 1
 * and testing the fields that the layout puts there, with the layout chosen by the file's line
 * length. layoutScreen maps the key to the wanted layout and layoutOf finds the layout the file
 * shows. When the two differ, fileKind and heldText word the startup error screen. A key of no
 * known file, or a file with no records, skips the check.
 */
#include "decaydata/layoutSignature.hpp"

#include <string>

#include "common/nuclideName.hpp"
#include "common/numberField.hpp"
#include "decaydata/recordLayouts.hpp"

namespace decaydata {

namespace {

enum class Layout { Index, Radiation, Beta, Unknown };

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// A right-aligned whole number filling its field: blanks, then digits only.
bool isWholeNumberField(std::string_view field) {
    // The trimmed digits must be the last characters of the field: "  42" passes, while "42  " or
    // "4 2" fails.
    const std::string_view digits = common::trimBlanks(field);
    return !digits.empty() && field.ends_with(digits) &&
           digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number and nothing after it but blanks.
bool isNumberField(std::string_view field) {
    const common::NumberField n = common::readNumber(field);
    // Any text after the number other than blanks means the field is not a number, so "1.5 x"
    // fails.
    return n.status != common::NumberStatus::NoNumber && isBlank(field.substr(n.position));
}

// The layout whose line length and record 1 the file has.
Layout layoutOf(const platform::RecordFile &file) {
    std::string_view record;
    std::string message;
    // A record that cannot be read counts as no layout, which the screen then reports as matching
    // no file of the set.
    if (!file.read(1, record, message)) return Layout::Unknown;
    switch (file.lineLength()) {
    case IndexRecordLength:
        // The columns after the range are blank or hold the data set's identity, which
        // dataSetIdentity.hpp reads and checks.
        if (isWholeNumberField(fieldText(record, IndexHeader::FirstRecord)) &&
            isWholeNumberField(fieldText(record, IndexHeader::LastRecord)))
            return Layout::Index;
        break;
    case RadiationRecordLength: {
        const std::string_view type = fieldText(record, RadiationField::Type);
        // The type field is compared as text, so a single digit from 1 to 9 passes, and this
        // includes code 9, a fission record.
        if (type >= "1" && type <= "9" && isNumberField(fieldText(record, RadiationField::Yield)) &&
            isNumberField(fieldText(record, RadiationField::Energy)))
            return Layout::Radiation;
        break;
    }
    case BetaRecordLength:
        if (isNumberField(fieldText(record, BetaField::Value))) return Layout::Beta;
        break;
    default:
        break;
    }
    return Layout::Unknown;
}

std::string_view fileKind(Layout layout) {
    switch (layout) {
    case Layout::Index:
        return "an index file";
    case Layout::Radiation:
        return "a radiation data file";
    case Layout::Beta:
        return "a beta spectrum file";
    case Layout::Unknown:
        break;
    }
    return "a data file";
}

// What the file holds, for the screen.
std::string heldText(Layout layout, long lineLength) {
    const std::string lines = "lines of " + std::to_string(lineLength) + " characters";
    switch (layout) {
    case Layout::Index:
        return "the records of an index file (" + lines + ", a header of record numbers)";
    case Layout::Radiation:
        return "radiation records (" + lines + ": type, yield and energy)";
    case Layout::Beta:
        return "beta spectrum values (" + lines + ", one number each)";
    case Layout::Unknown:
        break;
    }
    return lines + " that match no file of the data set";
}

} // namespace

common::StartupMessage layoutScreen(std::string_view key, const platform::RecordFile &file) {
    // Keys match regardless of case and surrounding blanks, and wantedKey appears upper-cased in
    // the message.
    const std::string wantedKey = common::upperCase(common::trimBlanks(key));
    Layout wanted = Layout::Unknown;
    if (wantedKey == common::upperCase(IniKey::Index)) wanted = Layout::Index;
    if (wantedKey == common::upperCase(IniKey::Radiation)) wanted = Layout::Radiation;
    if (wantedKey == common::upperCase(IniKey::Beta)) wanted = Layout::Beta;
    // Nothing to compare: the key names none of the three files, or the file has no records.
    if (wanted == Layout::Unknown || file.recordCount() == 0) return {};
    const Layout held = layoutOf(file);
    if (held == wanted) return {};
    return {false,
            {" The file " + common::upperCase(common::trimBlanks(file.path())) + " is not " +
                 std::string(fileKind(wanted)) + ": it holds",
             " " + heldText(held, file.lineLength()) + ".",
             " Ensure that the INI file entry '" + wantedKey + "' is correct.",
             " Press any key to exit."}};
}

} // namespace decaydata
