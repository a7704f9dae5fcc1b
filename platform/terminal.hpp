// The pure parts of the terminal back-end, open to tests: how the screen model becomes ANSI
// output, and the message of a terminal that is too small. Internal to the platform layer.
#pragma once

#include "platform/consoleState.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

// SGR sequence for a console attribute (background in the high nibble, foreground in the low
// one). Console colours count blue = 1, green = 2, red = 4, bright = 8; ANSI counts red = 1,
// green = 2, blue = 4, with 90-97 / 100-107 for the bright ones.
std::string terminalSgr(std::uint8_t attribute);

// The character a terminal is given for a model cell: one that takes exactly one terminal column,
// else '?' (wide, combining and control characters would shift the rest of the row).
char32_t terminalGlyph(char32_t ch) noexcept;

// The bytes that bring a terminal showing shownRows up to the model: a full redraw clears the
// terminal and draws every row; otherwise only rows whose bytes changed are drawn. Ends by placing
// the cursor at the model's cursor and showing it. shownRows is updated.
std::string terminalFrame(const ScreenModel &screen, std::vector<std::string> &shownRows,
                          bool full);

// "<program> needs a terminal of at least 80 columns and <rows> rows; this one has <c> x <r>.
// Enlarge it, or press Esc to quit." broken into lines of at most width characters.
std::vector<std::string> tooSmallMessage(std::string_view program, int rowsNeeded,
                                         int terminalColumns, int terminalRows, int width);

} // namespace platform::detail
