// Decay modes, daughters and mode codes.
#include "decaybuild/decayModes.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace decaybuild {

namespace {

struct ModeCode {
    std::string_view steps;
    std::string_view code;
};

constexpr std::array<ModeCode, 20> ModeCodes{{
    {"1", "B-"},    {"11", "2B"},    {"14", "BA"}, {"15", "BN"}, {"155", "B2"},
    {"1555", "B3"}, {"15555", "B4"}, {"2", "EC"},  {"24", "EA"}, {"26", "EF"},
    {"27", "EP"},   {"277", "E2"},   {"3", "IT"},  {"4", "A "},  {"5", "N "},
    {"55", "2N"},   {"6", "SF"},     {"7", "P "},  {"77", "2P"}, {"", "??"},
}};

constexpr std::array<std::string_view, 8> FirstStepCodes{"??", "B-", "EC", "IT",
                                                         "A ", "N ", "SF", "P "};

} // namespace

std::string modeSteps(double rtyp) {
    if (!std::isfinite(rtyp) || rtyp < 1.0 || rtyp >= 8.0) return {};
    // The shortest text that reads back as the same double gives the digits as written
    // (1.5555 -> "1.5555"); ENDF fields carry at most 10 significant digits.
    std::array<char, 32> buffer{};
    const auto r =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), rtyp, std::chars_format::fixed);
    std::string steps;
    for (const char *c = buffer.data(); c != r.ptr; ++c) {
        if (*c == '.') continue;
        if (*c < '1' || *c > '7') return {};
        steps += *c;
    }
    if (steps.empty() || steps.size() > 6) return {};
    return steps;
}

DaughterOf daughterOf(int z, int a, std::string_view steps) {
    DaughterOf d;
    if (steps.empty()) return d;
    d.valid = true;
    d.z = z;
    d.a = a;
    for (char step : steps) {
        switch (step) {
        case '1':
            d.z += 1;
            break;
        case '2':
            d.z -= 1;
            break;
        case '3':
            break;
        case '4':
            d.z -= 2;
            d.a -= 4;
            break;
        case '5':
            d.a -= 1;
            break;
        case '6':
            d.fission = true;
            break;
        case '7':
            d.z -= 1;
            d.a -= 1;
            break;
        default:
            d.valid = false;
            break;
        }
    }
    return d;
}

std::string_view modeCode(std::string_view steps) {
    for (const ModeCode &m : ModeCodes)
        if (m.steps == steps) return m.code;
    const int first = steps.front() - '0';
    return FirstStepCodes[static_cast<std::size_t>(first)];
}

std::vector<ModeShare> modeShares(const DecayEvaluation &evaluation) {
    std::vector<ModeShare> shares;
    auto add = [&](std::string_view code, double branching) {
        if (!(branching > 0.0)) return;
        for (ModeShare &s : shares)
            if (s.code == code) {
                s.branching += branching;
                return;
            }
        shares.push_back(ModeShare{std::string(code), branching});
    };
    // Positrons per decay of the EC/beta+ mode.
    double positrons = 0.0;
    for (const DecaySpectrum &s : evaluation.spectra)
        if (s.styp == SpectrumType::ElectronCapture)
            for (const DiscreteLine &line : s.lines)
                if (modeSteps(line.rtyp) == "2") positrons += line.ris * s.fd;
    double ecBranching = 0.0;
    for (const DecayMode &m : evaluation.modes)
        if (modeSteps(m.rtyp) == "2") ecBranching += m.branching;
    positrons = std::clamp(positrons, 0.0, ecBranching);
    bool ecDone = false;
    for (const DecayMode &m : evaluation.modes) {
        const std::string steps = modeSteps(m.rtyp);
        if (steps == "2") {
            if (ecDone) continue;
            ecDone = true;
            // Listed in the order of the larger part, so that equal shares keep file order.
            if (positrons > ecBranching - positrons) {
                add("B+", positrons);
                add("EC", ecBranching - positrons);
            } else {
                add("EC", ecBranching - positrons);
                add("B+", positrons);
            }
            continue;
        }
        add(steps.empty() ? std::string_view("??") : modeCode(steps), m.branching);
    }
    std::stable_sort(shares.begin(), shares.end(), [](const ModeShare &x, const ModeShare &y) {
        return x.branching > y.branching;
    });
    return shares;
}

std::string decayModeField(const std::vector<ModeShare> &shares) {
    std::string field;
    for (std::size_t i = 0; i < shares.size() && i < 3; ++i)
        field += shares[i].code;
    field.resize(8, ' ');
    return field;
}

} // namespace decaybuild
