// The fixture tapes read into evaluations, for the tests that start from evaluations.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "decaybuild/readDecayTape.hpp"

namespace decaybuildtest {

inline decaybuild::DecayEvaluation evaluationOf(std::string_view tapeText,
                                                std::string name = "fixture.endf") {
    decaybuild::EndfTape tape;
    tape.fileName = std::move(name);
    decaybuild::splitTapeLines(tapeText, tape.lines);
    std::vector<decaybuild::DecayEvaluation> evaluations;
    std::vector<std::string> problems;
    decaybuild::readDecayTape(tape, evaluations, problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);
    EXPECT_EQ(evaluations.size(), 1u);
    return evaluations.empty() ? decaybuild::DecayEvaluation{} : evaluations[0];
}

// The tape with columns [column, column + text) of line lineNumber (both from 1) replaced.
inline std::string editedTape(std::string_view tapeText, int lineNumber, std::size_t column,
                              std::string_view text) {
    std::string edited(tapeText);
    std::size_t start = 0;
    for (int n = 1; n < lineNumber; ++n)
        start = edited.find('\n', start) + 1;
    edited.replace(start + column - 1, text.size(), text);
    return edited;
}

} // namespace decaybuildtest
