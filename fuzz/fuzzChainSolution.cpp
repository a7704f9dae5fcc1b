// The two exact chain solutions against each other on chains made from the input: up to 12
// members with half-lives from a microsecond to 1e20 s (some equal or nearly equal to another's),
// each member linked from one or two members above it with fractions up to 1, initial amounts on
// some members, at one time from 0 to 1e20 s. Every activity and integral of the whole-chain walk
// (split form, its guard, the table kept over the walk) must be finite, not negative, and agree
// with the members solved one by one along their paths to 1e-12 relative wherever the values are
// of a size a double holds well.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "chainbuild/chainTables.hpp"
#include "chainsolve/solveMemberActivity.hpp"
#include "chainsolve/solveWholeChain.hpp"
#include "fuzz/fuzzSupport.hpp"

using fuzzsupport::check;

namespace {

// Bytes of the input, then zeros.
struct Reader {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;
    unsigned byte() { return at < size ? data[at++] : 0U; }
    double unit() { return (byte() * 256.0 + byte()) / 65536.0; } // [0, 1)
};

constexpr double Agreement = 1e-12;
constexpr double Smallest = 1e-280; // below, rounding to subnormal doubles differs

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Reader in{data, size};
    const std::size_t n = 1 + in.byte() % 12;
    chainbuild::ChainTables chain;
    chainbuild::resetChainTables(chain);
    chainbuild::reserveChainPositions(chain, n);
    chain.count = static_cast<int>(n);
    for (std::size_t k = 1; k <= n; ++k) {
        chain.member[k].name = chainbuild::padded("M" + std::to_string(k), 7);
        const unsigned kind = in.byte() % 8;
        double halfLife = std::pow(10.0, -6.0 + 26.0 * in.unit());
        if (k > 1 && kind == 0) halfLife = std::log(2.0) / chain.decayConstant[k - 1]; // equal
        if (k > 1 && kind == 1) // nearly equal to an earlier member's
            halfLife = std::log(2.0) / chain.decayConstant[1 + in.byte() % (k - 1)] *
                       (1.0 + (in.byte() + 1) * 1e-10);
        chain.decayConstant[k] = std::log(2.0) / halfLife;
        chain.branch[k][k] = k == 1 ? 1.0 : (in.byte() % 4 == 0 ? in.unit() * 3.0 : 0.0);
        if (k > 1) {
            const std::size_t parents = 1 + in.byte() % std::min<std::size_t>(2, k - 1);
            for (std::size_t i = 0; i < parents; ++i) {
                const std::size_t p = 1 + in.byte() % (k - 1);
                chain.branch[p][k] = std::max(1e-6, in.unit());
            }
        }
    }
    const double t = in.byte() % 16 == 0 ? 0.0 : std::pow(10.0, -6.0 + 26.0 * in.unit());

    chainsolve::PreparedChain prepared;
    chainsolve::prepareChain(chain, prepared);
    std::vector<chainsolve::MemberActivity> whole(n + 1);
    chainsolve::SolutionBudget budget;
    if (!chainsolve::solveWholeChain(prepared, t, whole, &budget)) return 0; // refused: too costly
    chainsolve::ParentLists lists;
    chainsolve::buildParentLists(chain, lists);
    const double never = std::numeric_limits<double>::infinity();
    for (std::size_t k = 1; k <= n; ++k) {
        const chainsolve::MemberActivity alone =
            chainsolve::solveMemberActivity(chain, lists, static_cast<int>(k), t, nullptr, never);
        const double got[2] = {whole[k].activityRatio, whole[k].integral};
        const double want[2] = {alone.activityRatio, alone.integral};
        for (int q = 0; q < 2; ++q) {
            check(std::isfinite(got[q]) && got[q] >= 0.0, "a value that is negative or not finite");
            const double larger = std::max(got[q], want[q]);
            if (!(larger > Smallest)) continue;
            const double difference = std::fabs(got[q] - want[q]) / larger;
            if (difference > Agreement) {
                std::fprintf(stderr, "member %zu of %zu, %s at t = %.17g s: %.17g against %.17g\n",
                             k, n, q == 0 ? "activity" : "integral", t, got[q], want[q]);
                fuzzsupport::fail("the whole-chain walk and the path sums disagree");
            }
        }
    }
    return 0;
}
