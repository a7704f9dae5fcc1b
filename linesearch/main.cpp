// linesearch: which nuclides emit a line of this energy?
#include <string_view>
#include <vector>

#include "common/program.hpp"
#include "linesearch/lineSearchProgram.hpp"
#include "platform/files.hpp"

int main(int argc, char **argv) {
    platform::openClosedStandardDescriptors();
    common::setCurrentProgram(common::ProgramId::LineSearch);
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return linesearch::runLineSearch(args);
}
