#include "decaydata/dataSetIdentity.hpp"

#include <optional>

#include "common/nuclideName.hpp"
#include "decaydata/recordLayouts.hpp"

namespace decaydata {

namespace {

constexpr std::size_t IdentityStart = 9; // first free column of record 1

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string columns(FieldSpec f) {
    return "columns " + std::to_string(f.column) + "-" + std::to_string(f.column + f.width - 1);
}

// A right-aligned count filling its field: blanks, then up to 10 digits.
std::optional<long long> countField(std::string_view field) {
    const std::string_view digits = common::trimBlanks(field);
    if (digits.empty() || !field.ends_with(digits) ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long long value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

common::StartupMessage mismatchScreen(std::string first, std::string second,
                                      std::string third = {}) {
    common::StartupMessage screen{false, {std::move(first), std::move(second)}};
    if (!third.empty()) screen.lines.push_back(std::move(third));
    screen.lines.push_back(" Build the data set again, or copy its data and INI files together.");
    screen.lines.push_back(" Press any key to exit.");
    return screen;
}

} // namespace

DataSetIdentity readDataSetIdentity(std::string_view header) {
    DataSetIdentity identity;
    if (header.size() < IdentityStart || isBlank(header.substr(IdentityStart - 1))) return identity;
    identity.status = IdentityStatus::Damaged;
    // Only the identity fields may stand in the free columns.
    std::string rest(header.substr(IdentityStart - 1));
    for (const FieldSpec f : IndexHeader::Identity) {
        const auto start = static_cast<std::size_t>(f.column) - IdentityStart;
        if (start >= rest.size()) break;
        rest.replace(start, std::min(rest.size() - start, static_cast<std::size_t>(f.width)),
                     std::min(rest.size() - start, static_cast<std::size_t>(f.width)), ' ');
    }
    if (const std::size_t stray = rest.find_first_not_of(' '); stray != std::string::npos) {
        identity.problem =
            "column " + std::to_string(stray + IdentityStart) + " lies outside its fields";
        return identity;
    }
    const auto radiation = countField(fieldText(header, IndexHeader::RadiationRecords));
    const auto beta = countField(fieldText(header, IndexHeader::BetaRecords));
    const std::string_view stamp = common::trimBlanks(fieldText(header, IndexHeader::BuildStamp));
    const auto unreadable = [header](FieldSpec f) {
        return "the " + std::string(f.name) + " (" + columns(f) + ") reads " +
               quoted(common::trimBlanks(fieldText(header, f)));
    };
    if (!radiation) {
        identity.problem = unreadable(IndexHeader::RadiationRecords);
    } else if (!beta) {
        identity.problem = unreadable(IndexHeader::BetaRecords);
    } else if (stamp.empty() || stamp.find(' ') != std::string_view::npos ||
               !fieldText(header, IndexHeader::BuildStamp).starts_with(stamp)) {
        identity.problem = unreadable(IndexHeader::BuildStamp);
    } else {
        identity.status = IdentityStatus::Present;
        identity.radiationRecords = *radiation;
        identity.betaRecords = *beta;
        identity.stamp = std::string(stamp);
    }
    return identity;
}

std::string withDataSetIdentity(std::string_view header, long long radiationRecords,
                                long long betaRecords, std::string_view stamp) {
    std::string record(header);
    if (record.size() < static_cast<std::size_t>(IndexRecordLength))
        record.resize(static_cast<std::size_t>(IndexRecordLength), ' ');
    const auto place = [&record](FieldSpec f, std::string text, bool right) {
        const auto width = static_cast<std::size_t>(f.width);
        if (text.size() > width) text.resize(width);
        if (right)
            text.insert(0, width - text.size(), ' ');
        else
            text.resize(width, ' ');
        record.replace(static_cast<std::size_t>(f.column - 1), width, text);
    };
    place(IndexHeader::RadiationRecords, std::to_string(radiationRecords), true);
    place(IndexHeader::BetaRecords, std::to_string(betaRecords), true);
    place(IndexHeader::BuildStamp, std::string(stamp), false);
    return record;
}

common::StartupMessage dataSetIdentityScreen(const platform::RecordFile &index,
                                             const platform::RecordFile *radiation,
                                             const platform::RecordFile *beta,
                                             std::string_view iniPath) {
    std::string_view header;
    std::string message;
    // An index without record 1 is reported where its range is read.
    if (index.recordCount() == 0 || !index.read(1, header, message)) return {};
    const DataSetIdentity identity = readDataSetIdentity(header);
    if (identity.status == IdentityStatus::Damaged)
        return {
            false,
            {" Record 1 of the index file " + index.path() + " holds a damaged data-set identity:",
             " " + identity.problem + ".",
             " Build the data set again, or blank columns 9-150 of record 1.",
             " Press any key to exit."}};
    if (identity.status == IdentityStatus::Present) {
        const struct {
            const platform::RecordFile *file;
            long long expected;
        } counted[] = {{radiation, identity.radiationRecords}, {beta, identity.betaRecords}};
        for (const auto &c : counted) {
            if (c.file == nullptr || c.file->recordCount() == c.expected) continue;
            return mismatchScreen(" The files " + index.path() + " and " + c.file->path() +
                                      " are not of one data set:",
                                  " the index was built with " + std::to_string(c.expected) +
                                      " records in " + c.file->path() + ", which holds " +
                                      std::to_string(c.file->recordCount()) + ".");
        }
    }
    const std::optional<std::string> iniStamp = common::iniText(IniKey::BuildStamp, iniPath);
    if (!iniStamp) return {};
    const std::string_view stamp = common::trimBlanks(*iniStamp);
    if (identity.status == IdentityStatus::Present && stamp == identity.stamp) return {};
    const std::string ini(iniPath);
    return mismatchScreen(" The files " + ini + " and " + index.path() +
                              " are not of one data set:",
                          " " + ini + " names build " + std::string(stamp) + ",",
                          identity.status == IdentityStatus::Present
                              ? " " + index.path() + " was built as " + identity.stamp + "."
                              : " " + index.path() + " carries no build stamp.");
}

common::StartupMessage startupSetScreen(std::span<const common::StartupFile> files,
                                        std::string_view iniPath) {
    const platform::RecordFile *index = nullptr, *radiation = nullptr, *beta = nullptr;
    for (const common::StartupFile &f : files) {
        const std::string key = common::upperCase(common::trimBlanks(f.key));
        if (key == common::upperCase(IniKey::Index)) index = &f.file;
        if (key == common::upperCase(IniKey::Radiation)) radiation = &f.file;
        if (key == common::upperCase(IniKey::Beta)) beta = &f.file;
    }
    if (index == nullptr) return {};
    return dataSetIdentityScreen(*index, radiation, beta, iniPath);
}

} // namespace decaydata
