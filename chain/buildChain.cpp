#include "chain/buildChain.hpp"
#include "decaydata/readCheckedRecord.hpp"

#include <algorithm>
#include <utility>

#include "common/nuclideName.hpp"
#include "common/numberField.hpp"
#include "decaydata/findNuclide.hpp"
#include "decaydata/recordLayouts.hpp"

namespace chain {

namespace {

using common::FissionRecordNumber;
constexpr std::size_t NameWidth = 7;

// The fields of one index record that the chain uses.
struct MemberRecord {
    std::string name;         // 7 characters
    std::string halfLifeText; // 8 characters
    std::string halfLifeUnit; // 2 characters
    std::array<long long, 3> daughter{};
    std::array<double, 3> fraction{};
    double alphaEnergy = 0.0;    // [MeV per decay]
    double electronEnergy = 0.0; // [MeV per decay]
    double photonEnergy = 0.0;   // [MeV per decay]
};

void fail(ChainBuild &build, BuildStatus status, std::string problem = {}) {
    build.status = status;
    build.problem = std::move(problem);
    build.done = true;
}

bool readRecord(ChainBuild &build, long long number, std::string_view &record) {
    std::string message;
    if (decaydata::readCheckedRecord(*build.index, decaydata::DataFileKind::Index, number, record,
                                     message))
        return true;
    fail(build, BuildStatus::DamagedIndex, message);
    return false;
}

// A daughter field holds 0 (none), FissionRecordNumber, or a nuclide record of the index.
bool daughterInRange(ChainBuild &build, const MemberRecord &member, long long daughter) {
    if (daughter == 0 || daughter == FissionRecordNumber) return true;
    decaydata::IndexRange range;
    std::string message;
    if (!decaydata::readIndexRange(*build.index, range, message)) {
        fail(build, BuildStatus::DamagedIndex, message);
        return false;
    }
    if (daughter >= range.first && daughter <= range.last) return true;
    fail(build, BuildStatus::DamagedIndex,
         "record of " + std::string(common::trimBlanks(member.name)) + " names daughter " +
             std::to_string(daughter) + ", outside the nuclide records " +
             std::to_string(range.first) + " to " + std::to_string(range.last) + ".");
    return false;
}

bool readMember(ChainBuild &build, long long number, MemberRecord &member) {
    if (number >= FissionRecordNumber) {
        member = MemberRecord{};
        member.name = padded(FissionMemberName, NameWidth);
        member.halfLifeText = padded(" ", 8);
        member.halfLifeUnit = padded(" ", 2);
        return true;
    }
    std::string_view record;
    if (!readRecord(build, number, record)) return false;
    using namespace decaydata::IndexField;
    member.name = padded(decaydata::fieldText(record, Name), NameWidth);
    member.halfLifeText = padded(decaydata::fieldText(record, HalfLifeValue), 8);
    member.halfLifeUnit = padded(decaydata::fieldText(record, HalfLifeUnit), 2);
    for (std::size_t k = 0; k < 3; ++k) {
        member.daughter[k] = common::wholeNumberValue(decaydata::fieldText(record, Daughters[k]));
        member.fraction[k] = common::numberValue(decaydata::fieldText(record, Branches[k]));
        if (!daughterInRange(build, member, member.daughter[k])) return false;
    }
    member.alphaEnergy = common::numberValue(decaydata::fieldText(record, AlphaEnergy));
    member.electronEnergy = common::numberValue(decaydata::fieldText(record, ElectronEnergy));
    member.photonEnergy = common::numberValue(decaydata::fieldText(record, PhotonEnergy));
    return true;
}

// The 7-character name of a daughter: its record's name field, or the given fission name.
bool daughterName(ChainBuild &build, long long daughter, std::string_view fissionName,
                  std::string &name) {
    if (daughter == FissionRecordNumber) {
        name = padded(fissionName, NameWidth);
        return true;
    }
    std::string_view record;
    if (!readRecord(build, daughter, record)) return false;
    name = padded(decaydata::fieldText(record, decaydata::IndexField::Name), NameWidth);
    return true;
}

void storeMember(ChainTables &chain, std::size_t position, const MemberRecord &member) {
    ChainMember &row = chain.member[position];
    row.name = member.name;
    row.halfLifeText = member.halfLifeText;
    row.halfLifeUnit = member.halfLifeUnit;
    row.alphaEnergy = member.alphaEnergy;
    row.electronEnergy = member.electronEnergy;
    row.photonEnergy = member.photonEnergy;
}

// Position of the member with this 7-character name among positions 1..next-1, or 0.
std::size_t findMember(const ChainBuild &build, std::string_view name) {
    for (int k = 1; k < build.next; ++k) {
        const auto position = static_cast<std::size_t>(k);
        if (build.chain->member[position].name == name) return position;
    }
    return 0;
}

// True when member `to` descends from member `from` along the links recorded so far (among the
// members placed; the parent's own entry (1, 1) is its initial amount, not a link).
bool descendsFrom(const ChainBuild &build, std::size_t from, std::size_t to) {
    const auto placed = static_cast<std::size_t>(std::max(build.next, 1));
    std::array<bool, ChainTableSize> seen{};
    std::array<std::size_t, ChainTableSize> stack{};
    std::size_t depth = 0;
    stack[depth++] = from;
    seen[from] = true;
    while (depth > 0) {
        const std::size_t p = stack[--depth];
        for (std::size_t d = 1; d < ChainTableSize && d <= placed; ++d) {
            if (d == p || seen[d] || build.chain->branch[p][d] == 0.0) continue;
            if (d == to) return true;
            seen[d] = true;
            stack[depth++] = d;
        }
    }
    return false;
}

// A link from member to daughter would close a loop: the daughter data are damaged (a nuclide
// cannot be its own descendant), and no activity could be computed from them.
void failLoop(ChainBuild &build, std::string_view member, std::string_view daughter) {
    const std::string parent(common::trimBlanks(member));
    const std::string child(common::trimBlanks(daughter));
    fail(build, BuildStatus::DamagedIndex,
         parent == child ? "record of " + parent + " names itself as a daughter: a decay loop."
                         : "record of " + parent + " names daughter " + child +
                               ", an ancestor of " + parent + ": a decay loop.");
}

bool push(ChainBuild &build, long long record, double fraction, std::string_view fissionName) {
    if (build.pendingCount >= MaxPendingBranches) {
        fail(build, BuildStatus::TooManyPending);
        return false;
    }
    PendingBranch &entry = build.pending[static_cast<std::size_t>(build.pendingCount)];
    if (!daughterName(build, record, fissionName, entry.name)) return false;
    entry.record = record;
    entry.fraction = fraction;
    entry.parent = build.current;
    ++build.pendingCount;
    build.done = false;
    return true;
}

bool isNuclideRecord(long long daughter) {
    return daughter > 0 && daughter < FissionRecordNumber;
}

} // namespace

void addChainMembers(ChainBuild &build) {
    ChainTables &chain = *build.chain;
    if (build.current == 1) {
        std::string message;
        build.record = decaydata::findNuclide(*build.index, build.parentName,
                                              decaydata::NameCompare::RecordLeftTrimmed, message);
        if (build.record == 0) {
            build.next = 0;
            if (message.empty()) {
                fail(build, BuildStatus::ParentNotFound);
            } else {
                fail(build, BuildStatus::DamagedIndex, message);
            }
            return;
        }
    }
    for (;;) {
        if (build.current > MaxChainPositions) {
            fail(build, BuildStatus::TooManyMembers);
            return;
        }
        MemberRecord member;
        if (!readMember(build, build.record, member)) return;
        auto &d = member.daughter;
        auto &b = member.fraction;

        // Fission goes last among the daughters.
        if (d[0] == FissionRecordNumber && d[1] != 0) {
            if (d[2] == 0) {
                std::swap(d[0], d[1]);
                std::swap(b[0], b[1]);
            } else {
                std::rotate(d.begin(), d.begin() + 1, d.end());
                std::rotate(b.begin(), b.begin() + 1, b.end());
            }
        }
        if (d[1] == FissionRecordNumber && d[2] != 0) {
            std::swap(d[1], d[2]);
            std::swap(b[1], b[2]);
        }

        const auto current = static_cast<std::size_t>(build.current);
        // Once a branch has been taken, a first daughter already in the chain is linked to and
        // ends this branch (its second and third daughters are not followed). Before that every
        // member is an ancestor of the current one, so a first daughter already in the chain, or
        // the member itself, closes a loop.
        if (isNuclideRecord(d[0])) {
            std::string name;
            if (!daughterName(build, d[0], FissionMemberName, name)) return;
            if (name == member.name) {
                failLoop(build, member.name, name);
                return;
            }
            if (const std::size_t k = findMember(build, name); k != 0) {
                if (!build.branched || descendsFrom(build, k, current)) {
                    failLoop(build, member.name, name);
                    return;
                }
                chain.branch[current][k] = b[0];
                storeMember(chain, current, member);
                ++build.next;
                return;
            }
        }

        storeMember(chain, current, member);
        ++build.next;
        // The first daughter takes the next position; a fission or absent first daughter takes
        // none and gets no link.
        if (isNuclideRecord(d[0]) && build.next <= MaxChainPositions)
            chain.branch[current][static_cast<std::size_t>(build.next)] = b[0];
        if (d[0] == 0) return;
        build.record = d[0];
        if (d[1] != 0 && !push(build, d[1], b[1], SecondDaughterFissionName)) return;
        if (d[2] != 0 && !push(build, d[2], b[2], FissionMemberName)) return;
        build.current = build.next;
        if (build.record == FissionRecordNumber) return;
    }
}

void popPendingBranch(ChainBuild &build) {
    ChainTables &chain = *build.chain;
    if (build.pendingCount == 0) {
        build.done = true;
        return;
    }
    while (build.pendingCount > 0) {
        const PendingBranch &top = build.pending[static_cast<std::size_t>(build.pendingCount - 1)];
        build.branched = true;
        build.current = top.parent;
        build.record = top.record;
        const auto parent = static_cast<std::size_t>(top.parent);
        const std::size_t k = findMember(build, top.name);
        if (k == 0) {
            if (build.next > MaxChainPositions) {
                fail(build, BuildStatus::TooManyMembers);
                return;
            }
            const auto position = static_cast<std::size_t>(build.next);
            chain.member[position].name = top.name;
            chain.branch[parent][position] = top.fraction;
            --build.pendingCount;
            build.current = build.next;
            return;
        }
        if (k == parent || descendsFrom(build, k, parent)) {
            failLoop(build, chain.member[parent].name, top.name);
            return;
        }
        chain.branch[parent][k] = top.fraction;
        --build.pendingCount;
        if (build.pendingCount == 0) {
            build.done = true;
            return;
        }
        if (build.pending[static_cast<std::size_t>(build.pendingCount - 1)].record ==
            FissionRecordNumber) {
            build.done = true;
            return;
        }
    }
}

BuildResult buildChain(const platform::RecordFile &index, std::string_view parentName,
                       ChainTables &chain) {
    ChainBuild build;
    build.index = &index;
    build.chain = &chain;
    build.parentName = padded(parentName, NameWidth);
    chain.branch = {};
    chain.branch[1][1] = 1.0;
    chain.decayConstant = {};
    chain.count = 0;
    do {
        addChainMembers(build);
        if (build.status != BuildStatus::Built) break;
        popPendingBranch(build);
        if (build.status != BuildStatus::Built) break;
    } while (!build.done);

    BuildResult result;
    result.status = build.status;
    result.branched = build.branched;
    result.problem = build.problem;
    if (build.status == BuildStatus::Built) result.count = build.next - 1;
    chain.count = result.count;
    return result;
}

} // namespace chain
