// Fixed-width record layouts of the decay data set: the index file, the radiation data file and
// the beta spectrum file. Readers, writers and the data-set builder all use these tables; columns
// count from 1 at the first character of a record.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/nuclideName.hpp"

namespace decaydata {

// Nuclide names in index form are common::NameWidth characters wide.
using common::NameWidth;

// The keys under which an INI file names the three data files. The radiation file's key has
// always been spelt so; every INI file written for the programs uses it.
namespace IniKey {
inline constexpr std::string_view Index = "index.dat";
inline constexpr std::string_view Radiation = "radition.dat";
inline constexpr std::string_view Beta = "beta.dat";
// The build stamp of the data set the INI file was written with (the builder's INI files carry
// it, with a line length field of 0; others may lack it).
inline constexpr std::string_view BuildStamp = "build.stamp";
} // namespace IniKey

// A daughter "record number" of 9999 in an index record stands for spontaneous fission; 0 means
// no daughter.
inline constexpr int FissionRecordNumber = 9999;

struct FieldSpec {
    std::string_view name;
    int column; // first column, from 1
    int width;
};

// The field's text within a record; shorter (or empty) when the record ends inside the field.
constexpr std::string_view fieldText(std::string_view record, FieldSpec f) {
    const auto start = static_cast<std::size_t>(f.column - 1);
    if (start >= record.size()) return {};
    return record.substr(start, static_cast<std::size_t>(f.width));
}

// Index file, record 1. Columns 1-8 hold the nuclide record range. The builder also writes the
// data set's identity in the free columns after them: the record counts of the radiation and beta
// files built with this index and a stamp unique to the build, which the builder writes into its
// INI files as well. Programs refuse a set whose files do not match it; an index whose columns
// 9-150 are blank (made by hand, or by an older builder) carries no identity.
namespace IndexHeader {
inline constexpr FieldSpec FirstRecord{"first nuclide record", 1, 4};
inline constexpr FieldSpec LastRecord{"last nuclide record", 5, 4};
inline constexpr FieldSpec RadiationRecords{"radiation file record count", 11, 10};
inline constexpr FieldSpec BetaRecords{"beta file record count", 22, 10};
inline constexpr FieldSpec BuildStamp{"build stamp", 33, 32};
inline constexpr std::array Identity{RadiationRecords, BetaRecords, BuildStamp};
} // namespace IndexHeader

// Index file, one record per nuclide, sorted by name.
namespace IndexField {
inline constexpr FieldSpec Name{"name", 1, static_cast<int>(NameWidth)};
inline constexpr FieldSpec HalfLifeValue{"half-life value", 8, 8};
inline constexpr FieldSpec HalfLifeUnit{"half-life unit", 16, 2};
inline constexpr FieldSpec DecayModes{"decay modes", 18, 8};
inline constexpr FieldSpec RadiationPointer{"radiation pointer", 26, 7};
inline constexpr FieldSpec RadiationCount{"radiation count", 33, 5};
inline constexpr FieldSpec BetaPointer{"beta pointer", 38, 6};
inline constexpr FieldSpec BetaCount{"beta point count", 44, 4};
inline constexpr FieldSpec Daughter1{"first daughter", 48, 4};
inline constexpr FieldSpec Branch1{"first branching fraction", 52, 11};
inline constexpr FieldSpec Daughter2{"second daughter", 63, 4};
inline constexpr FieldSpec Branch2{"second branching fraction", 67, 11};
inline constexpr FieldSpec Daughter3{"third daughter", 78, 4};
inline constexpr FieldSpec Branch3{"third branching fraction", 82, 11};
inline constexpr FieldSpec AlphaEnergy{"alpha energy [MeV per decay]", 93, 7};
inline constexpr FieldSpec ElectronEnergy{"electron energy [MeV per decay]", 100, 8};
inline constexpr FieldSpec PhotonEnergy{"photon energy [MeV per decay]", 108, 8};
inline constexpr FieldSpec Filler1{"(blank)", 116, 1};
inline constexpr FieldSpec Count1{"first count", 117, 3};
inline constexpr FieldSpec PhotonListSize{"photon list size", 120, 4};
inline constexpr FieldSpec Count3{"third count", 124, 4};
inline constexpr FieldSpec Count4{"fourth count", 128, 5};
inline constexpr FieldSpec Count5{"fifth count", 133, 4};
inline constexpr FieldSpec Count6{"sixth count", 137, 3};
inline constexpr FieldSpec Filler2{"(blank)", 140, 1};
inline constexpr FieldSpec AtomicMass{"atomic mass [g/mol]", 141, 10};

inline constexpr std::array Layout{
    Name,        HalfLifeValue,  HalfLifeUnit, DecayModes,     RadiationPointer, RadiationCount,
    BetaPointer, BetaCount,      Daughter1,    Branch1,        Daughter2,        Branch2,
    Daughter3,   Branch3,        AlphaEnergy,  ElectronEnergy, PhotonEnergy,     Filler1,
    Count1,      PhotonListSize, Count3,       Count4,         Count5,           Count6,
    Filler2,     AtomicMass};
inline constexpr std::array Daughters{Daughter1, Daughter2, Daughter3};
inline constexpr std::array Branches{Branch1, Branch2, Branch3};
inline constexpr std::array Counts{Count1, PhotonListSize, Count3, Count4, Count5, Count6};
} // namespace IndexField
inline constexpr int IndexRecordLength = 150;

// Radiation data file: one emission per record.
namespace RadiationField {
inline constexpr FieldSpec Type{"radiation type code", 1, 1};
inline constexpr FieldSpec Yield{"yield [per 100 decays]", 2, 12};
inline constexpr FieldSpec Energy{"energy [MeV]", 14, 12};
inline constexpr std::array Layout{Type, Yield, Energy};
} // namespace RadiationField
inline constexpr int RadiationRecordLength = 25;

// Beta spectrum file: one number per record.
namespace BetaField {
inline constexpr FieldSpec Value{"value", 1, 9};
inline constexpr std::array Layout{Value};
} // namespace BetaField
inline constexpr int BetaRecordLength = 9;

// A layout is sound when its fields follow each other without gap or overlap from column 1 and
// end exactly at the record length.
template <std::size_t N>
constexpr bool layoutIsContiguous(const std::array<FieldSpec, N> &layout, int length) {
    int next = 1;
    for (const auto &f : layout) {
        if (f.column != next || f.width <= 0) return false;
        next += f.width;
    }
    return next == length + 1;
}
static_assert(layoutIsContiguous(IndexField::Layout, IndexRecordLength));
static_assert(layoutIsContiguous(RadiationField::Layout, RadiationRecordLength));
static_assert(layoutIsContiguous(BetaField::Layout, BetaRecordLength));

} // namespace decaydata
