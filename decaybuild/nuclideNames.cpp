#include "decaybuild/nuclideNames.hpp"

#include <array>

#include "common/elements.hpp"

namespace decaybuild {

namespace {

// The free neutron has Z = 0; the library writes its symbol "Nn".
constexpr std::string_view NeutronSymbol = "Nn";

} // namespace

std::string_view elementSymbol(int z) {
    return z == 0 ? NeutronSymbol : common::elementSymbol(z);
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
