// The message box of the console tools library: a question with buttons, answered by one key or
// one line. Styles and results keep the numbers the programs were written against (a style of
// 276 is Yes and No with No as default; the result 6 is Yes).
//
// Terminal and scripted back-ends (keys from readKey): Left/Right or Tab move between the buttons,
// Enter presses the one in focus (at first the default button), the first letter of a button
// presses it at once (Y, N, O, C, in any case); Esc presses Cancel when there is one, else No,
// else OK; Ctrl-C and the end of input press the default button. The box stands in the middle of
// the screen, and the screen is given back as it was when it closes.
//
// Plain back-end: the caption, the text and the buttons are printed on one line and one line is
// read: a button's name or its first letter (any case, blanks around ignored) presses it, anything
// else presses the default button. For Yes/No with No as default: y or yes is Yes, all else No.
#pragma once

#include <string_view>

namespace platform {

// Button sets (the low four bits of the style).
inline constexpr int MessageBoxOk = 0;
inline constexpr int MessageBoxOkCancel = 1;
inline constexpr int MessageBoxYesNoCancel = 3;
inline constexpr int MessageBoxYesNo = 4;
// Icons (bits 4 to 7 of the style).
inline constexpr int MessageBoxIconStop = 0x10;
inline constexpr int MessageBoxIconQuestion = 0x20;
inline constexpr int MessageBoxIconExclamation = 0x30;
inline constexpr int MessageBoxIconInformation = 0x40;
// Default button (bits 8 and 9): the first unless one of these is given.
inline constexpr int MessageBoxDefaultSecond = 0x100;
inline constexpr int MessageBoxDefaultThird = 0x200;
// Icon numbers of the system icons, for the icon argument.
inline constexpr int IconHand = 32513;
inline constexpr int IconQuestion = 32514;
inline constexpr int IconExclamation = 32515;
inline constexpr int IconAsterisk = 32516;

// Results: the button pressed.
inline constexpr int ResultOk = 1;
inline constexpr int ResultCancel = 2;
inline constexpr int ResultYes = 6;
inline constexpr int ResultNo = 7;

// Shows the text with the caption and the buttons of style, and returns the button pressed. icon,
// when it is one of the system icon numbers, chooses the symbol shown before the text, else the
// style's icon bits do; last is reserved (0). Button sets other than those above show OK.
int ConsoleMessageBox(std::string_view text, int style, std::string_view caption, int icon,
                      int last);

} // namespace platform
