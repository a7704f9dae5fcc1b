#include "chainbuild/indexChainSource.hpp"

#include "chainbuild/chainTables.hpp"
#include "common/nuclideName.hpp"
#include "decaydata/findNuclide.hpp"
#include "decaydata/indexRecord.hpp"
#include "decaydata/readCheckedRecord.hpp"
#include "decaydata/recordLayouts.hpp"

namespace chainbuild {

namespace {

// A daughter field holds 0 (none), FissionRecordNumber, or a nuclide record first..last.
bool daughtersInRange(const MemberRecord &member, const decaydata::IndexRange &range,
                      std::string &message) {
    for (const long long daughter : member.daughter) {
        if (daughter == 0 || daughter == decaydata::FissionRecordNumber) continue;
        if (daughter >= range.first && daughter <= range.last) continue;
        message = "record of " + std::string(common::trimBlanks(member.name)) + " names daughter " +
                  std::to_string(daughter) + ", outside the nuclide records " +
                  std::to_string(range.first) + " to " + std::to_string(range.last) + ".";
        return false;
    }
    return true;
}

bool hasNuclideDaughter(const MemberRecord &member) {
    for (const long long daughter : member.daughter)
        if (daughter != 0 && daughter != decaydata::FissionRecordNumber) return true;
    return false;
}

} // namespace

void memberFromRecord(std::string_view record, MemberRecord &member) {
    decaydata::IndexRecord fields = decaydata::parseIndexRecord(record);
    member.name = std::move(fields.name);
    member.halfLifeText = std::move(fields.halfLifeValue);
    member.halfLifeUnit = std::move(fields.halfLifeUnit);
    member.daughter = fields.daughter;
    member.fraction = fields.branch;
    member.alphaEnergy = fields.alphaEnergy;
    member.electronEnergy = fields.electronEnergy;
    member.photonEnergy = fields.photonEnergy;
}

bool IndexChainSource::findParent(std::string_view name, long long &record,
                                  std::string &message) const {
    message.clear();
    record =
        decaydata::findNuclide(index_, name, decaydata::NameCompare::RecordLeftTrimmed, message);
    return message.empty();
}

bool IndexChainSource::readMember(long long number, MemberRecord &member,
                                  std::string &message) const {
    std::string_view record;
    if (!decaydata::readCheckedRecord(index_, decaydata::DataFileKind::Index, number, record,
                                      message))
        return false;
    memberFromRecord(record, member);
    if (!hasNuclideDaughter(member)) return true;
    decaydata::IndexRange range;
    return decaydata::readIndexRange(index_, range, message) &&
           daughtersInRange(member, range, message);
}

IndexLinesSource::IndexLinesSource(std::span<const std::string> lines) : lines_(lines) {
    for (std::size_t i = 1; i < lines_.size(); ++i)
        records_.emplace(std::string(common::trimBlanks(
                             decaydata::fieldText(lines_[i], decaydata::IndexField::Name))),
                         static_cast<long long>(i + 1));
}

bool IndexLinesSource::findParent(std::string_view name, long long &record,
                                  std::string &message) const {
    message.clear();
    const auto found = records_.find(std::string(common::trimBlanks(name)));
    record = found == records_.end() ? 0 : found->second;
    return true;
}

bool IndexLinesSource::readMember(long long number, MemberRecord &member,
                                  std::string &message) const {
    if (number < 2 || number > static_cast<long long>(lines_.size())) {
        message = "index record " + std::to_string(number) + " does not exist.";
        return false;
    }
    memberFromRecord(lines_[static_cast<std::size_t>(number - 1)], member);
    const decaydata::IndexRange range{2, static_cast<long long>(lines_.size())};
    return daughtersInRange(member, range, message);
}

} // namespace chainbuild
