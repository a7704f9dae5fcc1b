// A temporary directory tree for tests: files written by relative path, the tree removed at the
// end, and optionally the current directory moved into it for the test's duration.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace testsupport {

class TempTree {
public:
    TempTree() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "decaytest.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
    }
    ~TempTree() {
        if (!previous_.empty()) std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempTree(const TempTree &) = delete;
    TempTree &operator=(const TempTree &) = delete;

    const std::filesystem::path &root() const { return root_; }
    std::filesystem::path path(std::string_view relative) const { return root_ / relative; }

    // Writes the file (creating its directories) with exactly the bytes given.
    void write(std::string_view relative, std::string_view bytes) const {
        const auto p = path(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void makeDirectory(std::string_view relative) const {
        std::filesystem::create_directories(path(relative));
    }
    // Moves the current directory to root/relative until the tree is destroyed.
    void enter(std::string_view relative = "") {
        if (previous_.empty()) previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path(relative));
    }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

// Lines of fixed length joined with CR LF (each line padded with blanks to its length).
inline std::string fixedLines(std::initializer_list<std::string_view> lines, std::size_t length,
                              std::string_view lineEnd = "\r\n") {
    std::string out;
    for (auto line : lines) {
        std::string l(line);
        l.resize(length, ' ');
        out += l;
        out += lineEnd;
    }
    return out;
}

} // namespace testsupport
