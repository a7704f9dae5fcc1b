// Reading the files of a decay library in parallel.
#include "decaybuild/readLibrary.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <new>

#include "decaybuild/endfRecords.hpp"
#include "decaybuild/forEachInParallel.hpp"
#include "decaybuild/readDecayTape.hpp"

namespace decaybuild {

namespace {

// One result per path. Each worker writes only its own element, and readLibrary merges them in
// path order once all are done.
struct FileResult {
    std::vector<DecayEvaluation> evaluations;
    std::vector<std::string> problems;
    int leftOut = 0;
    bool skipped = false;
    std::string readError;
};

void readOneFile(const std::string &path, FileResult &result) {
    // ate opens the stream at the end, so tellg gives the size. binary keeps newline translation
    // from changing the byte count.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        result.readError = "cannot open " + path;
        return;
    }
    const std::streamoff size = in.tellg();
    const std::string fileName = std::filesystem::path(path).filename().string();
    // An oversized file is counted as one material left out, not as a failure of the library.
    if (size > static_cast<std::streamoff>(MaxEvaluationFileBytes)) {
        result.problems.push_back(fileName + ": " + std::to_string(size) +
                                  " bytes, more than the " +
                                  std::to_string(MaxEvaluationFileBytes >> 20) +
                                  " MB a file of decay evaluations may have; not read");
        result.leftOut = 1;
        return;
    }
    // tellg gives -1 on failure, and std::max turns that into an empty text instead of a negative
    // size.
    std::string text(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in) {
        result.readError = "cannot read " + path;
        return;
    }
    EndfTape tape;
    tape.fileName = fileName;
    // tape.lines are string views, and text stays in scope until readDecayTape has finished with
    // them.
    splitTapeLines(text, tape.lines);
    if (!holdsEndfSections(tape)) {
        result.skipped = true;
        return;
    }
    result.leftOut = readDecayTape(tape, result.evaluations, result.problems);
}

// One file, so that running out of memory on it leaves that file out and the rest is built.
void readOne(const std::string &path, FileResult &result) {
    try {
        readOneFile(path, result);
    } catch (const std::bad_alloc &) {
        // Evaluations read before memory ran out are discarded, and the whole file counts as one
        // left out.
        result = FileResult{};
        result.problems.push_back(std::filesystem::path(path).filename().string() +
                                  ": not enough memory to read it; not read");
        result.leftOut = 1;
    }
}

int romanValue(std::string_view roman) {
    int total = 0, previous = 0;
    for (auto it = roman.rbegin(); it != roman.rend(); ++it) {
        int v = 0;
        switch (*it) {
        case 'I':
            v = 1;
            break;
        case 'V':
            v = 5;
            break;
        case 'X':
            v = 10;
            break;
        case 'L':
            v = 50;
            break;
        default:
            return 0;
        }
        total += v < previous ? -v : v;
        previous = std::max(previous, v);
    }
    return total;
}

} // namespace

bool readLibrary(const std::vector<std::string> &inputs, unsigned threads, LibraryContents &library,
                 std::string &message) {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    for (const std::string &input : inputs) {
        std::error_code ec;
        // With an error_code, the queries do not throw. A path whose status cannot be read falls
        // through to the "no such file" branch.
        if (fs::is_directory(input, ec)) {
            std::vector<std::string> inDirectory;
            // Only the directory itself is listed, not its subdirectories, and entries other than
            // regular files are passed over.
            for (const fs::directory_entry &entry : fs::directory_iterator(input, ec))
                if (entry.is_regular_file(ec)) inDirectory.push_back(entry.path().string());
            if (ec) {
                message = "cannot list " + input + ": " + ec.message();
                return false;
            }
            std::sort(inDirectory.begin(), inDirectory.end());
            paths.insert(paths.end(), inDirectory.begin(), inDirectory.end());
        } else if (fs::is_regular_file(input, ec)) {
            paths.push_back(input);
        } else {
            message = "no such file or directory: " + input;
            return false;
        }
    }
    // The results are sized before the workers start, so no worker changes the vector.
    std::vector<FileResult> results(paths.size());
    forEachInParallel(paths.size(), threads, [&](std::size_t i) { readOne(paths[i], results[i]); });
    for (std::size_t i = 0; i < results.size(); ++i) {
        FileResult &r = results[i];
        // The first read error in path order stops the merge. library keeps whatever earlier files
        // have already added.
        if (!r.readError.empty()) {
            message = r.readError;
            return false;
        }
        if (r.skipped) {
            library.skipped.push_back(std::filesystem::path(paths[i]).filename().string() +
                                      ": no ENDF-6 section (MAT, MF, MT in columns 67-75)");
            continue;
        }
        ++library.files;
        library.leftOut += r.leftOut;
        for (DecayEvaluation &e : r.evaluations)
            library.evaluations.push_back(std::move(e));
        for (std::string &p : r.problems)
            library.problems.push_back(std::move(p));
    }
    return true;
}

std::string shortLibraryName(const std::string &libraryText) {
    std::size_t i = 0;
    std::string name;
    while (i < libraryText.size() && std::isalpha(static_cast<unsigned char>(libraryText[i])))
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(libraryText[i++])));
    if (name.empty()) return "decay";
    // Skip to the version: past "/B" and separators.
    const std::size_t dash = libraryText.find_first_of("-_ ", i);
    // With no '-', '_' or blank after the letters, the name is the letters alone.
    if (dash == std::string::npos) return name;
    i = dash + 1;
    std::string version;
    std::size_t start = i;
    while (i < libraryText.size() && std::isalnum(static_cast<unsigned char>(libraryText[i])))
        ++i;
    const std::string_view token(libraryText.data() + start, i - start);
    if (!token.empty() && std::all_of(token.begin(), token.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        version = std::string(token);
    else if (const int r = romanValue(token); r > 0)
        version = std::to_string(r);
    name += version;
    if (i < libraryText.size() && libraryText[i] == '.') {
        ++i;
        while (i < libraryText.size() && std::isdigit(static_cast<unsigned char>(libraryText[i])))
            name += libraryText[i++];
    }
    return name;
}

} // namespace decaybuild
