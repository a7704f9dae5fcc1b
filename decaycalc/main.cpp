// decaycalc: activities, atoms, masses, decays and dose rates of an inventory at any time.
#include <string_view>
#include <vector>

#include "common/program.hpp"
#include "decaycalc/calcProgram.hpp"
#include "platform/files.hpp"

int main(int argc, char **argv) {
    platform::openClosedStandardDescriptors();
    common::setCurrentProgram(common::ProgramId::Calculator);
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return decaycalc::runCalculator(arguments);
}
