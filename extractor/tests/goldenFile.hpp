// Comparison with golden copies in extractor/tests/golden. Setting the environment variable
// DECAY_UPDATE_GOLDEN=1 rewrites the golden copies from the test's output instead; the difference
// is then read by a person (git diff) before it is committed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace extractortest {

inline std::string fileBytes(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void expectGolden(const std::string &actual, std::string_view goldenName) {
    const std::filesystem::path golden =
        std::filesystem::path(DECAY_SOURCE_DIR) / "extractor/tests/golden" / goldenName;
    const char *update = std::getenv("DECAY_UPDATE_GOLDEN");
    if (update != nullptr && std::string_view(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream out(golden, std::ios::binary | std::ios::trunc);
        out << actual;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " is missing";
    EXPECT_EQ(actual, fileBytes(golden)) << "differs from " << golden;
}

} // namespace extractortest
