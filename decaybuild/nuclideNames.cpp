// Element symbols as adopted by IUPAC (up to oganesson, 2016).
#include "decaybuild/nuclideNames.hpp"

#include <array>

namespace decaybuild {

namespace {

constexpr std::array<std::string_view, HighestElement + 1> Symbols{
    "Nn", "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si",
    "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu",
    "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru",
    "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr",
    "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",
    "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac",
    "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf",
    "Db", "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};

} // namespace

std::string_view elementSymbol(int z) {
    if (z < 0 || z > HighestElement) return {};
    return Symbols[static_cast<std::size_t>(z)];
}

char isomerLetter(int liso) {
    constexpr std::array<char, 4> Letters{' ', 'm', 'n', 'o'};
    if (liso < 0 || liso > 3) return '?';
    return Letters[static_cast<std::size_t>(liso)];
}

std::string nuclideName(int z, int a, int liso) {
    const std::string_view symbol = elementSymbol(z);
    if (symbol.empty() || a < 1 || a > 999 || liso < 0 || liso > 3) return {};
    std::string name(symbol);
    name += '-';
    name += std::to_string(a);
    if (liso > 0) name += isomerLetter(liso);
    name.resize(7, ' ');
    return name;
}

std::string trimmedName(std::string_view name) {
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return std::string(name);
}

} // namespace decaybuild
