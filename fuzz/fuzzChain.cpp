// Chain construction over an arbitrary index file (the whole input, lines of 150 characters):
// every nuclide of the index as a parent, through the construction itself, the whole brenmoor
// report (construction, ordering, half-life table, activity solution, truncation verdict) and
// the extractor's daughter inclusion, on the scripted console. A built chain must lie within its
// tables: 1 to MaxChainPositions members, the parent first, each nuclide once, every link from a
// lower to a higher position, none to or from a position beyond the members.
#include <algorithm>
#include <cstdint>
#include <string>
#include <unistd.h>
#include <vector>

#include "chain/chainDialogue.hpp"
#include "chainbuild/buildChain.hpp"
#include "chainbuild/indexChainSource.hpp"
#include "common/nuclideName.hpp"
#include "common/program.hpp"
#include "decaydata/dataFiles.hpp"
#include "decaydata/findNuclide.hpp"
#include "decaydata/recordLayouts.hpp"
#include "extractor/addDaughters.hpp"
#include "extractor/chainNames.hpp"
#include "fuzz/fuzzSupport.hpp"
#include "platform/console.hpp"

using fuzzsupport::check;

namespace {

constexpr long long MostParents = 30; // keeps one run short on a large input

void checkBuilt(const chainbuild::ChainTables &tables, const chainbuild::BuildResult &built,
                std::string_view parent) {
    check(built.count >= 1 && built.count <= chainbuild::MaxChainPositions, "member count");
    check(tables.count == built.count, "tables count differs");
    check(tables.member[1].name == chainbuild::padded(parent, decaydata::NameWidth),
          "parent not at position 1");
    check(tables.branch[1][1] == 1.0, "parent's initial amount");
    const auto n = static_cast<std::size_t>(built.count);
    const std::size_t side = tables.branch.positions();
    for (std::size_t p = 1; p <= side; ++p)
        for (std::size_t d = 1; d <= side; ++d) {
            if (p == d || tables.branch[p][d] == 0.0) continue;
            if (p > n || d > n) fuzzsupport::fail("a link beyond the members");
            if (p > d) fuzzsupport::fail("a parent after its daughter");
        }
    for (std::size_t k = 1; k <= n; ++k) {
        check(tables.member[k].name.size() == decaydata::NameWidth, "member name width");
        if (chainbuild::isFissionMember(tables.member[k].name)) continue;
        for (std::size_t j = 1; j < k; ++j)
            check(tables.member[j].name != tables.member[k].name, "a member placed twice");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string &dir = fuzzsupport::scratchDirectory();
    static const bool entered = ::chdir(dir.c_str()) == 0;
    check(entered, "cannot enter the scratch directory");
    fuzzsupport::writeFile("chain.ndx", fuzzsupport::asText(data, size));

    platform::RecordFile &index = decaydata::dataFiles().index;
    if (!index.open("chain.ndx", decaydata::IndexRecordLength).ok) return 0;
    decaydata::IndexRange range;
    std::string message;
    if (!decaydata::readIndexRange(index, range, message)) return 0;
    const long long last = std::min(range.last, range.first + MostParents - 1);

    platform::consoleOpen(platform::Backend::Scripted, "brenmoor");
    common::setCurrentProgram(common::ProgramId::Chain);
    std::vector<std::string> parents;
    for (long long r = range.first; r <= last; ++r) {
        std::string_view record;
        if (!index.read(r, record, message)) break;
        const std::string name(decaydata::fieldText(record, decaydata::IndexField::Name));
        parents.push_back(name);

        static chainbuild::ChainTables tables;
        const chainbuild::BuildResult built =
            chainbuild::buildChain(chainbuild::IndexChainSource(index), name, tables);
        if (built.status == chainbuild::BuildStatus::Built) {
            checkBuilt(tables, built, name);
        } else {
            check(tables.count == 0, "a failed construction left members");
            if (built.status == chainbuild::BuildStatus::DamagedIndex)
                check(!built.problem.empty(), "damaged index without a message");
        }

        const extractor::ChainNames names = extractor::chainMemberNames(index, name);
        if (names.status == extractor::ChainStatus::Built)
            check(!names.names.empty() && names.names.size() <= chainbuild::MaxChainPositions,
                  "chain names count");

        std::string field(common::trimLeadingBlanks(name));
        chain::processParent(index, field);
    }

    platform::consoleOpen(platform::Backend::Scripted, "pellam32");
    common::setCurrentProgram(common::ProgramId::Extractor);
    std::vector<std::string> extraction;
    if (extractor::addDaughters(parents, extraction))
        check(extraction.size() <= extractor::MaxExtractionNames, "too many names extracted");
    index.close();
    return 0;
}
