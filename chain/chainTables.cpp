/*
 * Provides the single shared set of chain tables and a fixed-width padding helper.
 */
#include "chain/chainTables.hpp"

namespace chain {

ChainTables &chainTables() {
    static ChainTables tables;
    return tables;
}

// For example, ("U-238", 7) gives "U-238  ", and ("abcdefghi", 7) is cut to "abcdefg".
std::string padded(std::string_view text, std::size_t width) {
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

} // namespace chain
