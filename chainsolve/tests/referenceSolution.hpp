// An independent reference for the chain solution: the chain's linear decay equations
//   dN(d)/dt = sum_p B(p, d) lambda(p) N(p) - lambda(d) N(d),   A(d, 0) = B(d, d)
// (the initial activities stand on the diagonal: 1 at the parent of a pure-parent chain),
// solved in closed form in multiprecision arithmetic (Boost.Multiprecision). Each member's amount
// is kept as a sum of terms c t^r exp(-mu t), one polynomial per distinct decay constant; a
// member is the convolution of its source with exp(-lambda(d) t), done term by term:
//   mu != lambda:  int_0^t tau^m e^(-mu tau) e^(-lambda (t - tau)) dtau
//                  = m!/delta^(m+1) e^(-lambda t) - e^(-mu t) sum_q m!/(q! delta^(m+1-q)) t^q,
//                  delta = mu - lambda,
//   mu == lambda:  t^(m+1)/(m+1) e^(-lambda t)   (the confluent form for equal constants).
// The time integral of a member's activity is its convolution with exp(0 t). Nothing here shares
// code or method with the program's path sums: it works on the whole chain at once, not per path,
// and by symbolic sums in very high precision instead of divided differences.
//
// The sums cancel by up to about 50 digits on real chains and by more on long runs of long-lived
// members, so the reference is computed at two precisions and used only where they agree.
#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <cmath>
#include <cstddef>
#include <vector>

#include "chainbuild/chainTables.hpp"

namespace chaintest {

template <unsigned Digits>
using Decimal = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<Digits>,
                                              boost::multiprecision::et_off>;

template <class Real> struct ExpTerm {
    Real mu;                // decay constant [per day]
    std::vector<Real> poly; // coefficients of t^0, t^1, ...
};
template <class Real> using ExpSum = std::vector<ExpTerm<Real>>;

template <class Real>
void addTerm(ExpSum<Real> &sum, const Real &mu, std::size_t power, const Real &coefficient) {
    for (ExpTerm<Real> &term : sum)
        if (term.mu == mu) {
            if (term.poly.size() <= power) term.poly.resize(power + 1, Real(0));
            term.poly[power] += coefficient;
            return;
        }
    ExpTerm<Real> term{mu, std::vector<Real>(power + 1, Real(0))};
    term.poly[power] = coefficient;
    sum.push_back(term);
}

// int_0^t source(tau) exp(-lambda (t - tau)) dtau, as a new sum in t.
template <class Real> ExpSum<Real> convolve(const ExpSum<Real> &source, const Real &lambda) {
    ExpSum<Real> result;
    for (const ExpTerm<Real> &term : source) {
        for (std::size_t m = 0; m < term.poly.size(); ++m) {
            const Real &c = term.poly[m];
            if (c == 0) continue;
            if (term.mu == lambda) {
                addTerm(result, lambda, m + 1, c / Real(m + 1));
                continue;
            }
            const Real delta = term.mu - lambda;
            Real mFactorial = 1;
            for (std::size_t k = 2; k <= m; ++k)
                mFactorial *= Real(k);
            addTerm(result, lambda, 0, c * mFactorial / pow(delta, int(m + 1)));
            Real qFactorial = 1;
            for (std::size_t q = 0; q <= m; ++q) {
                if (q > 0) qFactorial *= Real(q);
                addTerm(result, term.mu, q,
                        -c * mFactorial / (qFactorial * pow(delta, int(m + 1 - q))));
            }
        }
    }
    return result;
}

// exp(-mu t) for each distinct decay constant, computed once.
template <class Real> struct ExpCache {
    Real t;
    std::vector<std::pair<Real, Real>> values;
    const Real &operator()(const Real &mu) {
        for (const auto &[key, value] : values)
            if (key == mu) return value;
        values.emplace_back(mu, exp(-mu * t));
        return values.back().second;
    }
};

template <class Real> Real evaluate(const ExpSum<Real> &sum, ExpCache<Real> &exps) {
    Real total = 0;
    for (const ExpTerm<Real> &term : sum) {
        Real polynomial = 0;
        for (std::size_t r = term.poly.size(); r-- > 0;)
            polynomial = polynomial * exps.t + term.poly[r];
        total += polynomial * exps(term.mu);
    }
    return total;
}

struct ReferenceMember {
    double activityRatio = 0.0; // A(t)/Ao
    double integral = 0.0;      // [days]
};

// The chain's members 1..n at time t [days], from its branching matrix (links from lower to
// higher positions), initial activities on its diagonal and decay constants. A member with an
// initial activity must not have the decay constant 0.
template <class Real>
std::vector<ReferenceMember> referenceSolution(const chainbuild::ChainTables &chain, double t) {
    const auto n = static_cast<std::size_t>(chain.count);
    const Real time = t;
    std::vector<Real> lambda(n + 1);
    for (std::size_t d = 1; d <= n; ++d)
        lambda[d] = Real(chain.decayConstant[d]);
    std::vector<ExpSum<Real>> amount(n + 1);
    for (std::size_t d = 1; d <= n; ++d) {
        ExpSum<Real> source;
        for (std::size_t p = 1; p < d; ++p) {
            const double fraction = chain.branch[p][d];
            if (fraction == 0.0) continue;
            const Real rate = Real(fraction) * lambda[p];
            for (const ExpTerm<Real> &term : amount[p])
                for (std::size_t r = 0; r < term.poly.size(); ++r)
                    addTerm(source, term.mu, r, rate * term.poly[r]);
        }
        amount[d] = convolve(source, lambda[d]);
        // The member's own initial activity B(d, d) decays freely: N = B(d, d) / lambda e^(-lambda t).
        if (const double initial = chain.branch[d][d]; initial != 0.0)
            addTerm(amount[d], lambda[d], 0, Real(initial) / lambda[d]);
    }
    std::vector<ReferenceMember> result(n + 1);
    ExpCache<Real> exps{time, {}};
    for (std::size_t d = 1; d <= n; ++d) {
        const Real activity = lambda[d] * evaluate(amount[d], exps);
        const Real integral = lambda[d] * evaluate(convolve(amount[d], Real(0)), exps);
        result[d] = {static_cast<double>(activity), static_cast<double>(integral)};
    }
    return result;
}

// |a - b| relative to the larger magnitude; 0 when both are below the smallest normal double.
inline double relativeDifference(double a, double b) {
    const double scale = std::max(std::fabs(a), std::fabs(b));
    if (scale < 2.3e-308) return 0.0;
    return std::fabs(a - b) / scale;
}

struct CheckedReference {
    std::vector<ReferenceMember> members; // the higher precision's values
    bool agreed = false;                  // two precisions agreed to 1e-20 on every value
    unsigned digits = 0;                  // the lower of the two precisions that agreed
};

// The reference at 120 and 240 digits; where they disagree by more than 1e-20 (relative, on
// values above 1e-300), at 240 and 480, then 480 and 960.
inline CheckedReference checkedReference(const chainbuild::ChainTables &chain, double t) {
    auto agree = [](const std::vector<ReferenceMember> &a, const std::vector<ReferenceMember> &b) {
        for (std::size_t d = 1; d < a.size(); ++d) {
            for (const auto &[x, y] : {std::pair{a[d].activityRatio, b[d].activityRatio},
                                       std::pair{a[d].integral, b[d].integral}}) {
                if (std::max(std::fabs(x), std::fabs(y)) < 1e-300) continue;
                if (relativeDifference(x, y) > 1e-20) return false;
            }
        }
        return true;
    };
    CheckedReference checked;
    auto r120 = referenceSolution<Decimal<120>>(chain, t);
    auto r240 = referenceSolution<Decimal<240>>(chain, t);
    if (agree(r120, r240)) return {r240, true, 120};
    auto r480 = referenceSolution<Decimal<480>>(chain, t);
    if (agree(r240, r480)) return {r480, true, 240};
    auto r960 = referenceSolution<Decimal<960>>(chain, t);
    return {r960, agree(r480, r960), 480};
}

// True when every member on a path from the parent to m (m included) has lambda t beyond
// limit: the program then shows A(t)/Ao as 0.
inline bool decayedAway(const chainbuild::ChainTables &chain, int m, double t, double limit) {
    const auto last = static_cast<std::size_t>(m);
    std::vector<bool> onPath(last + 1, false);
    onPath[last] = true;
    for (std::size_t d = last; d >= 1; --d) {
        if (!onPath[d]) continue;
        for (std::size_t p = 1; p < d; ++p)
            if (chain.branch[p][d] != 0.0) onPath[p] = true;
    }
    for (std::size_t d = 1; d <= last; ++d)
        if (onPath[d] && !(chain.decayConstant[d] * t > limit)) return false;
    return true;
}

} // namespace chaintest
