// Helpers shared by the fuzz targets: one input cut into the parts a target needs, a scratch
// directory for the files a parser must read from disk, and the check that stops the fuzzer on a
// broken invariant (an abort is a crash to libFuzzer, with the input saved).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace fuzzsupport {

// Parts of one input are separated by a line holding only "@@", so that a seed stays readable
// text: "index lines\n@@\nradiation lines\n@@\nbeta lines".
inline constexpr std::string_view PartSeparator = "\n@@\n";

// The first maxParts - 1 separators cut the input; the last part takes the rest. Missing parts
// are empty.
inline std::vector<std::string_view> splitParts(std::string_view data, std::size_t maxParts) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < maxParts) {
        const std::size_t cut = data.find(PartSeparator);
        if (cut == std::string_view::npos) break;
        parts.push_back(data.substr(0, cut));
        data.remove_prefix(cut + PartSeparator.size());
    }
    parts.push_back(data);
    parts.resize(maxParts);
    return parts;
}

inline std::string_view asText(const std::uint8_t *data, std::size_t size) {
    return {reinterpret_cast<const char *>(data), size};
}

inline void removeScratchDirectory();

// A directory of this process for scratch files (in memory when /dev/shm is there), removed when
// the fuzzer ends.
inline const std::string &scratchDirectory() {
    static const std::string directory = [] {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "decayfuzz.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern;
    }();
    // Registered after the text is made, so that it runs before the text is destroyed.
    static const bool removedAtExit = std::atexit(removeScratchDirectory) == 0;
    (void)removedAtExit;
    return directory;
}

inline void removeScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchDirectory(), ignored);
}

// Writes exactly the bytes into the file at path, replacing it.
inline void writeFile(const std::string &path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

// A broken invariant: says which and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void check(bool holds, std::string_view what) {
    if (!holds) fail(what);
}

} // namespace fuzzsupport
