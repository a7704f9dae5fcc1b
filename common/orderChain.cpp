// The printing part of the ordering routine; the moves themselves are in the header template.
#include "common/orderChain.hpp"

#include <string>

#include "platform/console.hpp"

namespace common {

void reportOrderFailure(int pass, std::string_view firstName) {
    platform::printLine("Failure in order: greater than " + std::to_string(pass) + " passes for " +
                        std::string(firstName) + ".");
    platform::waitKey();
}

} // namespace common
