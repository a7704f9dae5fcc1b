// Large arrays: a vector that grows past the size of a large block and shrinks back keeps its
// elements, and each block goes back where it came from (the sanitizers of the test build see a
// block given to the wrong release).
#include "platform/largeArray.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(LargeVector, KeepsItsElementsAcrossTheSizeOfALargeBlock) {
    constexpr std::size_t Count = 3 * platform::LargeArrayBytes / sizeof(std::uint32_t);
    platform::LargeVector<std::uint32_t> numbers;
    for (std::size_t i = 0; i < Count; ++i)
        numbers.push_back(static_cast<std::uint32_t>(i * 2654435761U));
    platform::LargeVector<std::uint32_t> copy = numbers;
    numbers.resize(10);
    numbers.shrink_to_fit(); // back to a small block
    ASSERT_EQ(copy.size(), Count);
    for (std::size_t i = 0; i < Count; ++i)
        ASSERT_EQ(copy[i], static_cast<std::uint32_t>(i * 2654435761U)) << i;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], copy[i]);
}

TEST(LargeVector, HoldsElementsThatOwnMemory) {
    platform::LargeVector<std::string> names(platform::LargeArrayBytes / sizeof(std::string) + 1);
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = "a name longer than the short-string buffer " + std::to_string(i);
    EXPECT_EQ(names.back(),
              "a name longer than the short-string buffer " + std::to_string(names.size() - 1));
}

} // namespace
