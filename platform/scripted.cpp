// The scripted back-end: keys from a string that a test supplies.
#include "platform/consoleState.hpp"
#include "platform/consoleUtf8.hpp"

namespace platform {

void scriptKeys(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const detail::Utf8Step step = detail::decodeUtf8(text, pos);
        pos += step.length;
        int key = static_cast<int>(step.codePoint);
        if (step.codePoint == U'\n' || step.codePoint == U'\r') key = KeyEnter;
        if (step.codePoint == U'\b') key = KeyBackspace;
        if (step.codePoint == U'\x1b') key = KeyEscape;
        scriptKey(key);
    }
}

void scriptKey(int key) {
    detail::consoleState().scriptedKeys.push_back(key);
}

std::size_t scriptKeysLeft() {
    return detail::consoleState().scriptedKeys.size();
}

std::vector<std::string> scriptedWaitScreens() {
    return detail::consoleState().waitScreens;
}

namespace detail {

bool scriptedReadKey(int &key) {
    std::deque<int> &keys = consoleState().scriptedKeys;
    if (keys.empty()) {
        key = KeyNone;
        return false;
    }
    key = keys.front();
    keys.pop_front();
    return true;
}

} // namespace detail

} // namespace platform
