/*
 * Turns one fixed-column index record into an IndexRecord, field by field, and reads a numbered
 * record through readCheckedRecord so that only a record that has passed those checks is parsed.
 * Text fields are cut or padded to their widths, and numeric fields go through the common number
 * readers.
 */
#include "decaydata/indexRecord.hpp"

#include "common/numberField.hpp"
#include "decaydata/readCheckedRecord.hpp"

namespace decaydata {

namespace {

std::string textField(std::string_view record, FieldSpec f) {
    std::string text(fieldText(record, f));
    // Pads with blanks or cuts to exactly the field width, so even a short record gives
    // HalfLifeUnit as two characters.
    text.resize(static_cast<std::size_t>(f.width), ' ');
    return text;
}

long long wholeField(std::string_view record, FieldSpec f) {
    return common::wholeNumberValue(fieldText(record, f));
}

double realField(std::string_view record, FieldSpec f) {
    return common::numberValue(fieldText(record, f));
}

} // namespace

IndexRecord parseIndexRecord(std::string_view record) {
    IndexRecord r;
    r.name = textField(record, IndexField::Name);
    r.halfLifeValue = textField(record, IndexField::HalfLifeValue);
    r.halfLifeUnit = textField(record, IndexField::HalfLifeUnit);
    r.decayModes = textField(record, IndexField::DecayModes);
    r.radiationPointer = wholeField(record, IndexField::RadiationPointer);
    r.radiationCount = wholeField(record, IndexField::RadiationCount);
    r.betaPointer = wholeField(record, IndexField::BetaPointer);
    r.betaCount = wholeField(record, IndexField::BetaCount);
    // Daughters and Branches are both walked with daughter's size, so daughter k always pairs with
    // branch k.
    for (std::size_t k = 0; k < r.daughter.size(); ++k) {
        r.daughter[k] = wholeField(record, IndexField::Daughters[k]);
        r.branch[k] = realField(record, IndexField::Branches[k]);
    }
    r.alphaEnergy = realField(record, IndexField::AlphaEnergy);
    r.electronEnergy = realField(record, IndexField::ElectronEnergy);
    r.photonEnergy = realField(record, IndexField::PhotonEnergy);
    for (std::size_t k = 0; k < r.counts.size(); ++k)
        r.counts[k] = wholeField(record, IndexField::Counts[k]);
    r.atomicMass = realField(record, IndexField::AtomicMass);
    return r;
}

bool readIndexRecord(const platform::RecordFile &index, long long r, IndexRecord &fields,
                     std::string &message) {
    std::string_view record;
    // On failure fields keeps its previous contents and message carries readCheckedRecord's
    // reason.
    if (!readCheckedRecord(index, DataFileKind::Index, r, record, message)) return false;
    fields = parseIndexRecord(record);
    return true;
}

} // namespace decaydata
