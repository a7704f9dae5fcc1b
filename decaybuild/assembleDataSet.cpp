// Assembling the data set.
#include "decaybuild/assembleDataSet.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "common/timest.hpp"
#include "decaybuild/forEachInParallel.hpp"
#include "decaybuild/nuclideNames.hpp"
#include "decaybuild/numberText.hpp"
#include "decaydata/readRadiations.hpp"
#include "decaydata/recordLayouts.hpp"

namespace decaybuild {

namespace {

using decaydata::FieldSpec;

// Writes text into its field of record, left-justified for texts, as given for numbers (which
// come right-justified at the field's width).
void place(std::string &record, FieldSpec f, const std::string &text) {
    std::string piece = text;
    piece.resize(static_cast<std::size_t>(f.width), ' ');
    record.replace(static_cast<std::size_t>(f.column - 1), piece.size(), piece);
}

long long clampToWidth(long long value, int width) {
    long long limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    return std::clamp(value, 0LL, limit - 1);
}

std::string whole(long long value, FieldSpec f) {
    return wholeField(clampToWidth(value, f.width), f.width);
}

// The radiation and beta records of one nuclide as text.
struct FormattedRecords {
    std::vector<std::string> radiation;
    std::vector<std::string> beta;
};

FormattedRecords formatRecords(const NuclideBuild &n) {
    namespace R = decaydata::RadiationField;
    FormattedRecords f;
    f.radiation.reserve(n.radiations.size());
    for (const RadiationLine &r : n.radiations) {
        std::string line(static_cast<std::size_t>(decaydata::RadiationRecordLength), ' ');
        place(line, R::Type, std::to_string(r.code));
        place(line, R::Yield, spacedNumberField(r.yield, R::Yield.width, 9));
        place(line, R::Energy, spacedNumberField(r.energy_MeV, R::Energy.width, 9));
        f.radiation.push_back(std::move(line));
    }
    if (n.hasSpectrum) {
        const int width = decaydata::BetaField::Value.width;
        f.beta.reserve(n.spectrum.size() + 1);
        f.beta.push_back(numberField(n.spectrumEndpoint_MeV, width, 7));
        for (double v : n.spectrum)
            f.beta.push_back(numberField(v, width, 6));
    }
    return f;
}

} // namespace

std::string indexLine(const DataSet &set, std::size_t i) {
    namespace F = decaydata::IndexField;
    const NuclideBuild &n = set.rows[i].nuclide;
    const NuclideCounts &c = set.rows[i].counts;
    std::string r(static_cast<std::size_t>(decaydata::IndexRecordLength), ' ');
    place(r, F::Name, n.name);
    place(r, F::HalfLifeValue, n.halfLife.value);
    place(r, F::HalfLifeUnit, n.halfLife.unit);
    place(r, F::DecayModes, n.modeField);
    place(r, F::RadiationPointer, whole(set.rows[i].radiationPointer, F::RadiationPointer));
    place(r, F::RadiationCount, whole(c.radiationRecords, F::RadiationCount));
    place(r, F::BetaPointer, whole(set.rows[i].betaPointer, F::BetaPointer));
    place(r, F::BetaCount, whole(c.betaPoints, F::BetaCount));
    for (std::size_t k = 0; k < 3; ++k) {
        const DaughterSlot &slot = set.rows[i].daughters[k];
        place(r, F::Daughters[k], whole(slot.record, F::Daughters[k]));
        place(r, F::Branches[k], spacedNumberField(slot.branching, F::Branches[k].width, 9));
    }
    place(r, F::AlphaEnergy, numberField(n.alphaEnergy_MeV, F::AlphaEnergy.width, 7));
    place(r, F::ElectronEnergy, numberField(n.electronEnergy_MeV, F::ElectronEnergy.width, 7));
    place(r, F::PhotonEnergy, numberField(n.photonEnergy_MeV, F::PhotonEnergy.width, 7));
    place(r, F::Count1, whole(c.photonRecords, F::Count1));
    place(r, F::PhotonListSize, whole(c.photonListSize, F::PhotonListSize));
    place(r, F::Count3, whole(c.chargedRecords, F::Count3));
    place(r, F::Count4, whole(c.radiationRecords, F::Count4));
    place(r, F::Count5, whole(c.betaPoints, F::Count5));
    place(r, F::Count6, whole(c.daughters, F::Count6));
    place(r, F::AtomicMass, numberField(n.atomicMass_g_per_mol, F::AtomicMass.width, 7));
    return r;
}

namespace {

std::string numberText(double v) {
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.6G", v);
    return buffer.data();
}

// What makes a built nuclide one the programs would refuse (empty when nothing): values that
// each evaluation field allows but whose sums or products leave the ranges of the data set's
// fields (energies per line and per decay 0 to 10000 MeV, yields 0 to 100 per decay, fission
// fractions 0 to 1, spectrum values finite and not negative, half-lives as written at most
// 1E40 s). The reader bounds each field; many lines of large intensity still add up.
std::string implausibleValues(const NuclideBuild &n) {
    constexpr double MaxEnergy_MeV = 1e4;  // per line and per decay
    constexpr double MaxYield = 1e4;       // per 100 decays
    constexpr double MaxHalfLife_s = 1e40; // as the half-life text gives it back
    const auto within = [](double v, double low, double high) { return v >= low && v <= high; };
    for (const RadiationLine &r : n.radiations) {
        const bool fission = r.code == RadiationCode::Fission;
        if (!within(r.yield, 0.0, fission ? 1.0 : MaxYield))
            return "a radiation record of type " + std::to_string(r.code) + " has a yield of " +
                   numberText(r.yield) + (fission ? " per decay" : " per 100 decays");
        if (!within(r.energy_MeV, 0.0, MaxEnergy_MeV))
            return "a radiation record of type " + std::to_string(r.code) + " has an energy of " +
                   numberText(r.energy_MeV) + " MeV";
    }
    for (const double e : {n.alphaEnergy_MeV, n.electronEnergy_MeV, n.photonEnergy_MeV})
        if (!within(e, 0.0, MaxEnergy_MeV))
            return "an energy per decay of " + numberText(e) + " MeV";
    for (const double v : n.spectrum)
        if (!std::isfinite(v) || v < 0.0) return "a beta spectrum value of " + numberText(v);
    if (n.hasSpectrum && !within(n.spectrumEndpoint_MeV, 0.0, MaxEnergy_MeV))
        return "a beta endpoint of " + numberText(n.spectrumEndpoint_MeV) + " MeV";
    const double written = common::Timest(n.halfLife.value, n.halfLife.unit).value;
    if (!(written > 0.0) || written > MaxHalfLife_s * (1.0 + 1e-3))
        return "a half-life of " + numberText(n.halfLife_s) + " s";
    return {};
}

} // namespace

DataSet assembleDataSet(const std::vector<DecayEvaluation> &evaluations, unsigned threads,
                        std::vector<std::string> &problems) {
    DataSet set;
    // Which evaluations become nuclides.
    std::vector<const DecayEvaluation *> radioactive;
    std::map<std::string, int> libraries;
    for (const DecayEvaluation &e : evaluations) {
        if (!e.libraryText.empty()) ++libraries[e.libraryText];
        if (e.nst != 0 || e.modes.empty()) {
            ++set.stableEvaluations;
            continue;
        }
        if (!(e.halfLife_s > 0.0) || !std::isfinite(e.halfLife_s)) {
            set.unknownHalfLife.push_back(nuclideName(e.z(), e.a(), e.liso));
            continue;
        }
        if (nuclideName(e.z(), e.a(), e.liso).empty()) {
            problems.push_back(e.fileName + ": no nuclide name for ZA " +
                               std::to_string(static_cast<long>(e.za)) + " and isomeric state " +
                               std::to_string(e.liso) + "; left out");
            continue;
        }
        radioactive.push_back(&e);
    }
    for (const auto &[text, count] : libraries)
        if (set.libraryText.empty() || count > libraries[set.libraryText]) set.libraryText = text;

    // The nuclides, built in parallel.
    std::vector<NuclideBuild> built(radioactive.size());
    std::vector<FormattedRecords> formatted(radioactive.size());
    forEachInParallel(radioactive.size(), threads, [&](std::size_t i) {
        built[i] = buildNuclide(*radioactive[i]);
        formatted[i] = formatRecords(built[i]);
    });

    // Sorted by name; of two evaluations of one name the first read is kept. A nuclide whose
    // built values the programs would refuse is left out.
    std::vector<std::size_t> sorted;
    for (std::size_t i = 0; i < built.size(); ++i) {
        if (const std::string why = implausibleValues(built[i]); !why.empty()) {
            problems.push_back(
                radioactive[i]->fileName + ", line " + std::to_string(radioactive[i]->firstLine) +
                " (MAT " + std::to_string(radioactive[i]->mat) +
                ", MF 8, MT 457): " + trimmedName(built[i].name) + ": " + why + "; left out");
            continue;
        }
        sorted.push_back(i);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](std::size_t x, std::size_t y) { return built[x].name < built[y].name; });
    std::vector<std::size_t> order; // position in built of each nuclide of the set
    for (std::size_t i : sorted) {
        NuclideBuild &n = built[i];
        if (!set.rows.empty() && set.rows.back().nuclide.name == n.name) {
            set.duplicates.push_back(trimmedName(n.name) + " (" + n.fileName + ")");
            continue;
        }
        NuclideRow row;
        row.nuclide = std::move(n);
        set.rows.push_back(std::move(row));
        order.push_back(i);
    }
    std::sort(set.unknownHalfLife.begin(), set.unknownHalfLife.end());

    // Daughters: the radioactive ones (with a record of their own) and fission, largest first.
    std::map<std::tuple<int, int, int>, int> recordOf;
    for (std::size_t i = 0; i < set.rows.size(); ++i) {
        const NuclideBuild &n = set.rows[i].nuclide;
        recordOf[{n.z, n.a, n.liso}] = static_cast<int>(i) + 2;
    }
    const std::size_t count = set.rows.size();
    for (std::size_t i = 0; i < count; ++i) {
        const NuclideBuild &n = set.rows[i].nuclide;
        std::vector<DaughterSlot> slots;
        for (const DaughterLink &d : n.daughters) {
            if (d.fission) {
                slots.push_back(DaughterSlot{FissionRecordNumber, d.branching});
                continue;
            }
            const auto it = recordOf.find({d.z, d.a, d.liso});
            if (it != recordOf.end() && it->second != static_cast<int>(i) + 2)
                slots.push_back(DaughterSlot{it->second, d.branching});
        }
        if (slots.size() > 3)
            set.moreThanThreeDaughters.push_back(trimmedName(n.name) + ": " +
                                                 std::to_string(slots.size()) + " daughters");
        // Fractions summed from modes whose ratios add up a little above 1 (rounding) are
        // written as at most 1, the largest fraction the programs read.
        for (std::size_t k = 0; k < slots.size() && k < 3; ++k) {
            set.rows[i].daughters[k] = slots[k];
            set.rows[i].daughters[k].branching = std::min(slots[k].branching, 1.0);
        }
        set.rows[i].counts.daughters = static_cast<int>(std::min<std::size_t>(slots.size(), 3));
    }

    // Radiation and beta files, pointers and counts.
    for (std::size_t i = 0; i < count; ++i) {
        const NuclideBuild &n = set.rows[i].nuclide;
        const FormattedRecords &f = formatted[order[i]];
        NuclideCounts &c = set.rows[i].counts;
        set.rows[i].radiationPointer = static_cast<long long>(set.radiationLines.size());
        set.radiationLines.insert(set.radiationLines.end(), f.radiation.begin(), f.radiation.end());
        for (const RadiationLine &r : n.radiations) {
            if (decaydata::isPhotonCode(r.code)) {
                ++c.photonRecords;
                if (r.energy_MeV >= decaydata::PhotonListThreshold) ++c.photonListSize;
            } else if (decaydata::isChargedParticleCode(r.code)) {
                ++c.chargedRecords;
            }
            ++c.radiationRecords;
        }
        set.rows[i].betaPointer = 0;
        if (n.hasSpectrum) {
            set.rows[i].betaPointer = static_cast<long long>(set.betaLines.size());
            set.betaLines.insert(set.betaLines.end(), f.beta.begin(), f.beta.end());
            c.betaPoints = static_cast<int>(n.spectrum.size());
        }
    }

    std::string header(static_cast<std::size_t>(decaydata::IndexRecordLength), ' ');
    const long long last = static_cast<long long>(count) + 1;
    place(header, decaydata::IndexHeader::FirstRecord,
          whole(2, decaydata::IndexHeader::FirstRecord));
    place(header, decaydata::IndexHeader::LastRecord,
          whole(last, decaydata::IndexHeader::LastRecord));
    set.indexLines.push_back(header);
    for (std::size_t i = 0; i < count; ++i)
        set.indexLines.push_back(indexLine(set, i));
    return set;
}

} // namespace decaybuild
