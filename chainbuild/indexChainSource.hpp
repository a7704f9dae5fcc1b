// Chain sources over index records: an open index file, or the index lines a builder holds in
// memory before it writes them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "chainbuild/chainSource.hpp"
#include "platform/recordFile.hpp"

namespace chainbuild {

class IndexChainSource final : public ChainSource {
public:
    explicit IndexChainSource(const platform::RecordFile &index) : index_(index) {}
    // The parent's name is compared with the stored names without their leading blanks, as the
    // chain program has always looked parents up.
    bool findParent(std::string_view name, long long &record, std::string &message) const override;
    bool readMember(long long record, MemberRecord &member, std::string &message) const override;

private:
    const platform::RecordFile &index_;
};

// Index lines without line ends; lines[0] is the header record (record 1).
class IndexLinesSource final : public ChainSource {
public:
    explicit IndexLinesSource(std::span<const std::string> lines);
    bool findParent(std::string_view name, long long &record, std::string &message) const override;
    bool readMember(long long record, MemberRecord &member, std::string &message) const override;

private:
    std::span<const std::string> lines_;
    std::unordered_map<std::string, long long> records_; // trimmed name -> record number
};

// The chain fields of one index record's text.
void memberFromRecord(std::string_view record, MemberRecord &member);

} // namespace chainbuild
