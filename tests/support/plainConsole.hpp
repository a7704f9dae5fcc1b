// A plain console between two temporary files, for tests of what a run writes: the input holds
// the given text, and the output can be read back whole (every screen dump and scrolled row).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "platform/console.hpp"

namespace testsupport {

class PlainConsole {
public:
    // Opens the plain console for the program name given; rows > 0 sets the screen's rows.
    explicit PlainConsole(std::string_view input, std::string_view program = "test", int rows = 0)
        : in_(std::tmpfile()), out_(std::tmpfile()) {
        std::fwrite(input.data(), 1, input.size(), in_);
        std::fflush(in_);
        std::rewind(in_);
        platform::consoleSetPlainFiles(fileno(in_), fileno(out_));
        platform::consoleOpen(platform::Backend::Plain, program);
        if (rows > 0) platform::setScreenRows(rows);
    }
    ~PlainConsole() {
        platform::consoleClose();
        platform::consoleSetPlainFiles(STDIN_FILENO, STDOUT_FILENO);
        std::fclose(in_);
        std::fclose(out_);
    }
    PlainConsole(const PlainConsole &) = delete;
    PlainConsole &operator=(const PlainConsole &) = delete;

    // Everything written so far.
    std::string output() const {
        std::string text;
        const off_t size = lseek(fileno(out_), 0, SEEK_END);
        text.resize(static_cast<std::size_t>(size));
        if (size > 0 && pread(fileno(out_), text.data(), text.size(), 0) != size) text.clear();
        return text;
    }

    // Everything written once the console is closed (the final screen included).
    std::string transcript() {
        platform::consoleClose();
        return output();
    }

    // The transcript's lines, form-feed lines (screen starts) included as "\f".
    std::vector<std::string> lines() {
        std::vector<std::string> result;
        const std::string text = transcript();
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            result.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return result;
    }

private:
    std::FILE *in_;
    std::FILE *out_;
};

} // namespace testsupport
