// decaybuild: builds the decay data set (index, radiation and beta spectrum files, and the INI
// files of the three programs) from an evaluated decay library in ENDF-6 format.
//
//   decaybuild <directory or files...> -o <output directory> [--name NAME] [--threads N]
//
// Exit status: 0 built, 1 nothing could be built or written, 2 wrong arguments.
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "decaybuild/assembleDataSet.hpp"
#include "decaybuild/chainCheck.hpp"
#include "decaybuild/libraryChecks.hpp"
#include "decaybuild/readLibrary.hpp"
#include "decaybuild/writeDataSet.hpp"
#include "platform/files.hpp"

namespace {

int usage(const char *message) {
    std::fprintf(stderr, "decaybuild: %s\n", message);
    std::fprintf(stderr, "usage: decaybuild <directory or files...> -o <output directory> "
                         "[--name NAME] [--threads N]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    platform::openClosedStandardDescriptors();
    std::vector<std::string> inputs;
    std::string output, name;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o" || arg == "--name" || arg == "--threads") {
            if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
            const std::string value = argv[++i];
            if (arg == "-o")
                output = value;
            else if (arg == "--name")
                name = value;
            else {
                try {
                    threads = static_cast<unsigned>(std::stoul(value));
                } catch (...) {
                    return usage("--threads needs a number");
                }
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return usage(("unknown option " + arg).c_str());
        } else {
            inputs.push_back(arg);
        }
    }
    if (inputs.empty()) return usage("no input files or directories");
    if (output.empty()) return usage("no output directory (-o)");

    decaybuild::LibraryContents library;
    std::string message;
    if (!decaybuild::readLibrary(inputs, threads, library, message)) {
        std::fprintf(stderr, "decaybuild: %s\n", message.c_str());
        return 1;
    }
    std::vector<std::string> problems = library.problems;
    decaybuild::DataSet set = decaybuild::assembleDataSet(library.evaluations, threads, problems);
    if (set.rows.empty()) {
        std::fprintf(stderr, "decaybuild: no radioactive evaluation in the input\n");
        return 1;
    }
    if (set.rows.size() + 1 >= decaybuild::FissionRecordNumber) {
        std::fprintf(stderr, "decaybuild: %zu nuclides do not fit the index's record numbers\n",
                     set.rows.size());
        return 1;
    }
    decaybuild::ChainSurvey chains;
    if (!decaybuild::surveyChains(set, chains, message)) {
        std::fprintf(stderr, "decaybuild: %s\n", message.c_str());
        return 1;
    }
    decaybuild::recordChainSurvey(chains, set);
    if (name.empty()) name = decaybuild::shortLibraryName(set.libraryText);
    const int evaluations = static_cast<int>(library.evaluations.size()) + library.leftOut;
    std::vector<std::string> report =
        decaybuild::buildReport(set, library.files, evaluations, problems, name);
    const std::size_t nuclides = set.rows.size();
    const std::string libraryText = set.libraryText;
    std::vector<decaybuild::OutputFile> files = decaybuild::dataSetFiles(std::move(set), name);
    files.push_back(decaybuild::OutputFile{name + "-report.txt", std::move(report)});
    if (!decaybuild::writeFilesAtomically(output, files, message)) {
        std::fprintf(stderr, "decaybuild: %s\n", message.c_str());
        return 1;
    }
    for (const std::string &p : problems)
        std::fprintf(stderr, "decaybuild: left out: %s\n", p.c_str());
    std::printf("decaybuild: %zu nuclides from %zu evaluations in %d files (%s); %zu left out; "
                "data set %s written to %s\n",
                nuclides, library.evaluations.size(), library.files, libraryText.c_str(),
                problems.size(), name.c_str(), output.c_str());
    return 0;
}
