#include "decaydata/readRadiations.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/nuclideName.hpp"
#include "common/numberField.hpp"
#include "common/timest.hpp"
#include "decaydata/indexRecord.hpp"
#include "decaydata/radiationTypes.hpp"
#include "decaydata/readCheckedRecord.hpp"

namespace decaydata {

namespace {

// Specific activity a = ln 2 x N_A / (T x A) in Bq per gram, times 1E-12 for TBq per gram. The
// constants are the ones the data set's reports have always used: ln 2 to six decimals, and
// Avogadro's number 6.0231E23 per mole (an older value; CODATA 2018 fixes 6.02214076E23) and the
// Bq-to-TBq factor, both held in single precision.
constexpr double Ln2 = 0.693147;
constexpr double AvogadroPerMole = static_cast<double>(6.0231E23f);
constexpr double BqToTBq = static_cast<double>(1E-12f);

// [TBq/g] from the half-life fields and the atomic mass [g/mol]; 0 without a mass, and 0 when the
// half-life does not convert to a positive finite number of seconds. The half-life is converted
// only when there is a mass.
double specificActivity(const IndexRecord &record, common::TimestResult &halfLife) {
    const double massGramPerMole = record.atomicMass;
    if (massGramPerMole == 0.0) return 0.0;
    halfLife = common::Timest(record.halfLifeValue, record.halfLifeUnit);
    const double halfLifeSeconds = halfLife.value;
    if (!(halfLifeSeconds > 0.0) || !std::isfinite(halfLifeSeconds)) return 0.0;
    const double activity = Ln2 * AvogadroPerMole / halfLifeSeconds / massGramPerMole * BqToTBq;
    return std::isfinite(activity) ? activity : 0.0;
}

std::string recordRange(long long from, long long to) {
    return std::to_string(from) + "-" + std::to_string(to);
}

} // namespace

RadiationSummary readRadiations(const platform::RecordFile &index,
                                const platform::RecordFile &radiation, long long r) {
    RadiationSummary summary;
    IndexRecord record;
    if (!readIndexRecord(index, r, record, summary.message)) {
        summary.complete = false;
        return summary;
    }
    const long long count = record.radiationCount;
    const long long pointer = record.radiationPointer;
    const long long listSize = record.counts[1]; // the photon list size
    const std::string name(common::trimBlanks(record.name));

    // The records P + 1 .. P + N that lie in the file: i from iFirst to iLast. The field values
    // are at most 2^53 in magnitude, so the sums below cannot overflow.
    const long long fileRecords = radiation.recordCount();
    const long long iFirst = std::max<long long>(1, 1 - pointer);
    const long long iLast = std::min<long long>(count, fileRecords - pointer);
    const std::string where =
        " of " + name + " (record " + std::to_string(r) + " of " + index.path() + ")";
    if (count < 0) {
        summary.complete = false;
        summary.message = "The radiation count" + where + " is " + std::to_string(count) + ".";
    } else if (count > 0 && pointer < 0) {
        summary.complete = false;
        summary.message = "The radiation pointer" + where + " is " + std::to_string(pointer) + ".";
    } else if (count > 0 && pointer + count > fileRecords) {
        summary.complete = false;
        summary.message = "Radiation records " + recordRange(pointer + 1, pointer + count) +
                          " of " + name + " run past the end of " + radiation.path() + " (" +
                          std::to_string(fileRecords) + " records).";
    }

    // The list is sized by the index, but never beyond what the file can hold, and it grows
    // past that size rather than drop a photon.
    const long long readable = std::max<long long>(0, iLast - iFirst + 1);
    summary.photons.reserve(static_cast<std::size_t>(std::clamp<long long>(listSize, 0, readable)));

    // The specific activity comes before the radiation records: an unknown half-life unit is
    // reported first.
    summary.specificActivity = specificActivity(record, summary.halfLife);

    for (long long i = iFirst; i <= iLast; ++i) {
        std::string_view line;
        if (!readCheckedRecord(radiation, DataFileKind::Radiation, pointer + i, line,
                               summary.message)) {
            summary.complete = false;
            break;
        }
        const std::int64_t code = common::wholeNumberValue(fieldText(line, RadiationField::Type));
        const double yieldPerDecay =
            common::numberValue(fieldText(line, RadiationField::Yield)) * 0.01;
        const double energyMeV = common::numberValue(fieldText(line, RadiationField::Energy));
        if (isEmissionCode(code)) {
            if (!(yieldPerDecay > 0.0)) continue;
            TypeTotal &total = summary.totals[static_cast<std::size_t>(code)];
            total.count += 1;
            total.yield += yieldPerDecay;
            total.energy += yieldPerDecay * energyMeV;
            if (isPhotonCode(code) && energyMeV >= PhotonListThreshold) {
                summary.photons.push_back({std::log(energyMeV), yieldPerDecay});
            }
        } else if (code != RadiationCode::Fission) {
            summary.unknownCodes.push_back({i, pointer + i, count, code, yieldPerDecay});
        }
    }
    return summary;
}

} // namespace decaydata
