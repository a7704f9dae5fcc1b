/*
 * Builds a parent's chain from the index into the shared tables and turns each member's half-life
 * into a decay constant. It prints the chain title and the table of half-lives and branching
 * fractions. runChain fixes the order: build, clear the screen, then either refuse the chain or
 * set decay constants. After that come the title, the table and any half-life problems below it.
 * The returned report gives the caller the member count and whether activities can be solved.
 */
#include "chain/runChain.hpp"

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "chainbuild/buildChain.hpp"
#include "chainbuild/indexChainSource.hpp"
#include "common/nuclideName.hpp"
#include "common/numberMask.hpp"
#include "common/timest.hpp"
#include "platform/console.hpp"

namespace chain {

namespace {

// Names are stored blank-padded to 7 characters. Messages use them without the blanks.
std::string trimmedName(std::string_view name) {
    return std::string(common::trimBlanks(name));
}

// Ends a chain that cannot be built: the message, a key wait and a cleared screen.
void refuseChain(std::string_view parentField, const chainbuild::BuildResult &built) {
    using chainbuild::BuildStatus;
    const std::string parent = trimmedName(parentField);
    const std::string limit = std::to_string(MaxChainPositions);
    // runChain calls this only for statuses other than Built and ParentNotFound. Both limit cases
    // name the limit; every other status is reported as a damaged index with the builder's problem
    // text.
    switch (built.status) {
    case BuildStatus::TooManyMembers:
        platform::printLine(parent + " chain: more than " + limit +
                            " members needed; this program holds at most " + limit + ".");
        break;
    case BuildStatus::TooManyPending:
        platform::printLine(parent + " chain: more than " +
                            std::to_string(chainbuild::MaxPendingBranches) +
                            " branches pending; this program holds at most " +
                            std::to_string(chainbuild::MaxPendingBranches) + ".");
        break;
    default:
        platform::printLine(parent + " chain: the index file is damaged:");
        platform::printLine(built.problem);
        break;
    }
    platform::printLine("No results are given for it. Press any key to continue.");
    platform::waitKey();
    platform::clearScreen();
}

} // namespace

std::vector<std::string> setDecayConstants(ChainTables &chain) {
    std::vector<std::string> problems;
    // The loop covers positions 1..count. It also stops at the end of the member array, so a count
    // above the table size cannot index past it.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(chain.count) && i < chain.member.size();
         ++i) {
        ChainMember &member = chain.member[i];
        // Each constant is reset first because the tables are reused between chains. Fission
        // members and refused members are left at 0, not at a value from an earlier chain.
        chain.decayConstant[i] = 0.0;
        if (isFissionMember(member.name)) continue;
        const common::TimestResult halfLife =
            common::TimestDays(member.halfLifeText, member.halfLifeUnit);
        // An unknown unit is shown and a key awaited at once. The problem line for the same member
        // is built below, once its trimmed name is known.
        if (halfLife.status == common::TimestStatus::UnknownUnit) {
            platform::printLine(halfLife.message);
            platform::waitKey();
        }
        const double days = halfLife.value;
        const std::string name = trimmedName(member.name);
        if (halfLife.status == common::TimestStatus::UnknownUnit) {
            problems.push_back("No activities for this chain: the half-life unit \"" +
                               member.halfLifeUnit + "\" of " + name + " is unknown.");
        } else if (!(days > 0.0) || !std::isfinite(Ln2 / days)) {
            problems.push_back("No activities for this chain: the half-life of " + name + " (" +
                               trimmedName(member.halfLifeText) + " " +
                               trimmedName(member.halfLifeUnit) + ") is not above zero.");
        } else {
            // For example, a half-life of 1 day gives 0.693147181 per day, and 36525 days gives
            // about 1.8977e-5 per day.
            chain.decayConstant[i] = Ln2 / days;
        }
    }
    return problems;
}

void printHalfLifeTable(const ChainTables &chain) {
    const auto n = static_cast<std::size_t>(chain.count);
    // A row starts with the position in a two-character field, then the padded name, then the
    // half-life text and unit exactly as read from the index.
    auto memberText = [&](std::size_t i) {
        const ChainMember &m = chain.member[i];
        return common::formatWhole(static_cast<double>(i), 2) + " " + m.name + " " +
               m.halfLifeText + m.halfLifeUnit;
    };
    // A single member has no branches, so it gets the short heading and one row.
    if (n == 1) {
        platform::printLine("   Nuclide  Halflife");
        platform::printLine(memberText(1));
        return;
    }
    platform::printLine("   Nuclide  Halflife    f1     Nuclide   f2     Nuclide   f3     Nuclide");
    for (std::size_t i = 1; i <= n; ++i) {
        // Fission members get no row of their own and appear only as daughters on their parents'
        // rows.
        if (isFissionMember(chain.member[i].name)) continue;
        std::string line = memberText(i);
        // The j != i test keeps diagonal entries out of the row, such as (1, 1) = 1.0, the
        // parent's initial amount. Each remaining non-zero entry adds its fraction and the
        // daughter's name.
        for (std::size_t j = 1; j <= n; ++j)
            if (j != i && chain.branch[i][j] != 0.0)
                line += common::mask3(chain.branch[i][j]) + " " + chain.member[j].name;
        platform::printLine(line);
    }
    // The pause and clear happen only after the table is printed and only for more than 7 members.
    if (n > 7) {
        platform::print("Press any key to continue calculations. ");
        platform::waitKey();
        platform::clearScreen();
    }
}

ChainReport runChain(const platform::RecordFile &index, std::string_view parentField,
                     ChainTables &chain) {
    ChainReport report;
    const chainbuild::BuildResult built =
        chainbuild::buildChain(chainbuild::IndexChainSource(index), parentField, chain);
    // Here the message appears without the screen being cleared first. The screen is cleared only
    // after the key.
    if (built.status == chainbuild::BuildStatus::ParentNotFound) {
        platform::printLine(std::string(common::trimLeadingBlanks(padded(parentField, 7))) +
                            " is not in data base! Press any key to continue.");
        platform::waitKey();
        platform::clearScreen();
        return report;
    }
    // Every path from here on starts on a cleared screen.
    platform::clearScreen();
    if (built.status != chainbuild::BuildStatus::Built) {
        refuseChain(parentField, built);
        return report;
    }
    // The count is set only for a built chain. solvable is true only when setDecayConstants
    // reported no problem lines.
    report.count = built.count;
    const std::vector<std::string> problems = setDecayConstants(chain);
    report.solvable = problems.empty();

    const std::string parent = trimmedName(parentField);
    platform::printLine(
        parent + " Decay Chain:" +
        (report.count > 1 ? " Half-lives and Branching Fractions" : " No daughter products."));
    printHalfLifeTable(chain);
    // Problem lines follow the table, after any page pause.
    for (const std::string &line : problems)
        platform::printLine(line);
    return report;
}

} // namespace chain
