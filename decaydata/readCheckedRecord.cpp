#include "decaydata/readCheckedRecord.hpp"

#include <array>
#include <span>

#include "common/numberField.hpp"
#include "decaydata/recordLayouts.hpp"

namespace decaydata {

namespace {

// The fields read as numbers; names, units and decay modes are texts.
constexpr std::array IndexNumbers{
    IndexField::HalfLifeValue,  IndexField::RadiationPointer, IndexField::RadiationCount,
    IndexField::BetaPointer,    IndexField::BetaCount,        IndexField::Daughter1,
    IndexField::Branch1,        IndexField::Daughter2,        IndexField::Branch2,
    IndexField::Daughter3,      IndexField::Branch3,          IndexField::AlphaEnergy,
    IndexField::ElectronEnergy, IndexField::PhotonEnergy,     IndexField::Count1,
    IndexField::PhotonListSize, IndexField::Count3,           IndexField::Count4,
    IndexField::Count5,         IndexField::Count6,           IndexField::AtomicMass};
constexpr std::array RadiationNumbers{RadiationField::Type, RadiationField::Yield,
                                      RadiationField::Energy};
constexpr std::array BetaNumbers{BetaField::Value};

std::span<const FieldSpec> numericFields(DataFileKind kind) {
    switch (kind) {
    case DataFileKind::Index:
        return IndexNumbers;
    case DataFileKind::Radiation:
        return RadiationNumbers;
    case DataFileKind::Beta:
        return BetaNumbers;
    }
    return {};
}

} // namespace

bool readCheckedRecord(const platform::RecordFile &file, DataFileKind kind, long long n,
                       std::string_view &record, std::string &message) {
    if (!file.read(n, record, message)) return false;
    for (const FieldSpec &f : numericFields(kind)) {
        if (common::readNumber(fieldText(record, f)).status != common::NumberStatus::OutOfRange)
            continue;
        message = "Record " + std::to_string(n) + " of " + file.path() + " holds a number too " +
                  "large to use in its " + std::string(f.name) + " field (columns " +
                  std::to_string(f.column) + "-" + std::to_string(f.column + f.width - 1) + ").";
        return false;
    }
    return true;
}

} // namespace decaydata
