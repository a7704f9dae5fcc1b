// Drawing of framed boxes (list box, message box) straight into the screen model, and saving and
// giving back the screen beneath them. Internal to the platform layer.
#pragma once

#include "platform/consoleState.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::detail {

// One cell; a cell outside the screen is left alone.
void putCell(int row, int column, char32_t ch, std::uint8_t attribute);
// The UTF-8 text at row and column in width cells: cut when longer, blanks after it when shorter.
void putText(int row, int column, std::string_view text, std::uint8_t attribute, int width);
// A single-line frame of height x width cells with its top-left corner at (top, left); the title,
// when not empty, stands in the top border after "─ " and is cut to fit. The inside is blanked.
void drawFrame(int top, int left, int height, int width, std::string_view title,
               std::uint8_t attribute);
// A horizontal rule across the frame at row, joined to its sides.
void drawRule(int row, int left, int width, std::uint8_t attribute);

// The screen model as it stands (characters, colours, cursor), and its return.
ScreenModel saveScreen();
void restoreScreen(const ScreenModel &saved);

// Tests: while capturing is on, every box keeps a copy of the screen as it stands when the box
// waits for a key (scripted back-end only). Turning it on clears the copies.
void captureBoxScreens(bool on);
void noteBoxScreen();
const std::vector<ScreenModel> &capturedBoxScreens();

} // namespace platform::detail
