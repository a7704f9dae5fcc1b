// Nuclide names of the data set: element symbol, "-", mass number and an isomer letter (m, n, o
// for the first, second and third isomeric state), padded with blanks to 7 characters. The free
// neutron (Z = 0) is named Nn-1, after the symbol the decay library gives it: "n" would become
// "N" (nitrogen) when typed names are normalised, and "Nn" is the symbol of no element.
#pragma once

#include "common/elements.hpp"

#include <string>
#include <string_view>

namespace decaybuild {

using common::HighestElement;

// Symbol of element z (0 the neutron "Nn", 1 H ... 118 Og); empty outside 0..118.
std::string_view elementSymbol(int z);

// The isomer letter of isomeric state liso: 0 none, 1 m, 2 n, 3 o; '?' beyond.
char isomerLetter(int liso);

// The 7-character name of the nuclide (z, a, isomeric state liso), e.g. "Am-242m", "P-32   ";
// empty when z has no symbol, a is not 1 to 999 or liso is not 0 to 3.
std::string nuclideName(int z, int a, int liso);

// The name without its padding blanks.
std::string trimmedName(std::string_view name);

} // namespace decaybuild
