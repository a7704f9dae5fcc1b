// The message box: a small framed question in the middle of the screen, or one line in the plain
// back-end.
#include "platform/messageBox.hpp"

#include "platform/console.hpp"
#include "platform/consoleBox.hpp"
#include "platform/consoleState.hpp"
#include "platform/consoleUtf8.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

namespace {

// The focused button uses FocusColours and the icon cell IconColours.
constexpr std::uint8_t BoxColours = 0x70;
constexpr std::uint8_t FocusColours = 0x1F;
constexpr std::uint8_t IconColours = 0x74;
// Six rows: frame top, a blank row, the text at top + 2, a blank row, the buttons at top + 4 and
// the frame bottom.
constexpr int BoxHeight = 6;
constexpr int MinimumWidth = 34;
constexpr int ButtonGap = 3;

struct Button {
    std::string_view name;
    int result;
};

// Only the low four bits choose the set: 276 & 0x0F is 4, Yes and No. Values with no case here,
// such as 2, give OK alone.
std::vector<Button> buttonsOf(int style) {
    switch (style & 0x0F) {
    case MessageBoxOkCancel:
        return {{"OK", ResultOk}, {"Cancel", ResultCancel}};
    case MessageBoxYesNoCancel:
        return {{"Yes", ResultYes}, {"No", ResultNo}, {"Cancel", ResultCancel}};
    case MessageBoxYesNo:
        return {{"Yes", ResultYes}, {"No", ResultNo}};
    default:
        return {{"OK", ResultOk}};
    }
}

// 0x200 is tested last, so it wins when both bits are set. The index is cut to the last button, so
// DefaultThird with Yes/No gives No; buttonsOf always returns at least one button, so count - 1
// does not wrap.
std::size_t defaultButton(int style, std::size_t count) {
    std::size_t index = 0;
    if ((style & MessageBoxDefaultSecond) != 0) index = 1;
    if ((style & MessageBoxDefaultThird) != 0) index = 2;
    return std::min(index, count - 1);
}

// A system icon number in the icon argument takes precedence over the style's icon bits; anything
// else shows a blank.
char32_t iconSymbol(int style, int icon) {
    switch (icon) {
    case IconHand:
        return U'X';
    case IconQuestion:
        return U'?';
    case IconExclamation:
        return U'!';
    case IconAsterisk:
        return U'i';
    default:
        break;
    }
    switch (style & 0xF0) {
    case MessageBoxIconStop:
        return U'X';
    case MessageBoxIconQuestion:
        return U'?';
    case MessageBoxIconExclamation:
        return U'!';
    case MessageBoxIconInformation:
        return U'i';
    default:
        return U' ';
    }
}

// Maps A-Z to lower case and leaves other ASCII as it is. Non-ASCII becomes 0, which no button's
// first letter equals.
char lowerAscii(char32_t c) {
    return c >= U'A' && c <= U'Z' ? static_cast<char>(c - U'A' + U'a')
                                  : static_cast<char>(c < 0x80 ? c : 0);
}

// Lower-cases ASCII letters byte by byte; bytes of UTF-8 sequences pass unchanged.
std::string lowerText(std::string_view text) {
    std::string lower;
    for (char c : text)
        lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

// Counts one column per UTF-8 character decoded.
int textWidth(std::string_view text) {
    int width = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += detail::decodeUtf8(text, pos).length)
        ++width;
    return width;
}

void recordCall(std::string_view text, int style, std::string_view caption, int icon, int last) {
    std::string call = "ConsoleMessageBox(";
    call += text;
    call += "," + std::to_string(style) + ",";
    call += caption;
    call += "," + std::to_string(icon) + "," + std::to_string(last) + ")";
    detail::consoleState().toolsCalls.push_back(std::move(call));
}

void draw(std::string_view text, std::string_view caption, char32_t icon,
          const std::vector<Button> &buttons, std::size_t focus) {
    // Each label "[ name ]" is the name plus 4 columns, with ButtonGap between labels: OK and
    // Cancel give 6 + 3 + 10 = 19.
    int buttonsWidth = 0;
    for (const Button &button : buttons)
        buttonsWidth += textWidth(button.name) + 4 + ButtonGap;
    buttonsWidth -= ButtonGap;
    // The box is wide enough for the text, the buttons and the caption, at least MinimumWidth and
    // at most ScreenColumns - 4. A 40-column text gives 49.
    const int width = std::clamp(
        std::max({textWidth(text) + 9, buttonsWidth + 6, textWidth(caption) + 8, MinimumWidth}),
        MinimumWidth, ScreenColumns - 4);
    const int left = (ScreenColumns - width) / 2 + 1;
    const int top = std::max(1, (screenRows() - BoxHeight) / 2 + 1);
    detail::drawFrame(top, left, BoxHeight, width, caption, BoxColours);
    detail::putCell(top + 2, left + 3, icon, IconColours);
    detail::putText(top + 2, left + 6, text, BoxColours, width - 8);
    int column = left + (width - buttonsWidth) / 2;
    int focusColumn = column;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const std::string label = "[ " + std::string(buttons[i].name) + " ]";
        const int labelWidth = textWidth(label);
        // The cursor goes to the focused label's first letter, two columns past "[ ".
        if (i == focus) focusColumn = column + 2;
        detail::putText(top + 4, column, label, i == focus ? FocusColours : BoxColours, labelWidth);
        column += labelWidth + ButtonGap;
    }
    locate(top + 4, focusColumn);
}

// The button whose first letter the key is, or buttons.size().
std::size_t buttonForKey(const std::vector<Button> &buttons, int key) {
    // Keys outside ASCII never pick a button by letter; the first button whose first letter
    // matches wins.
    if (key < 0 || key > 0x7F) return buttons.size();
    const char letter = lowerAscii(static_cast<char32_t>(key));
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (lowerAscii(static_cast<char32_t>(buttons[i].name.front())) == letter) return i;
    return buttons.size();
}

std::size_t escapeButton(const std::vector<Button> &buttons, std::size_t fallback) {
    for (int wanted : {ResultCancel, ResultNo, ResultOk})
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].result == wanted) return i;
    return fallback;
}

int runBox(std::string_view text, std::string_view caption, char32_t icon,
           const std::vector<Button> &buttons, std::size_t preset) {
    const detail::ScreenModel saved = detail::saveScreen();
    std::size_t focus = preset;
    std::size_t pressed = buttons.size();
    // pressed equal to buttons.size() means no button yet; each branch below either sets a real
    // index or changes focus.
    while (pressed == buttons.size()) {
        draw(text, caption, icon, buttons, focus);
        detail::noteBoxScreen();
        const int key = readKey();
        switch (key) {
        case KeyNone:
        case KeyInterrupt:
            pressed = preset;
            break;
        case KeyEnter:
            pressed = focus;
            break;
        case KeyEscape:
            pressed = escapeButton(buttons, preset);
            break;
        case KeyLeft:
        case KeyUp:
            // Focus wraps: Left from the first of three buttons gives (0 + 3 - 1) % 3 = 2.
            focus = (focus + buttons.size() - 1) % buttons.size();
            break;
        case KeyRight:
        case KeyDown:
        case KeyTab:
            focus = (focus + 1) % buttons.size();
            break;
        default:
            pressed = buttonForKey(buttons, key);
            // No button name starts with a blank, so Space finds no letter match and presses the
            // focused button without a beep.
            if (pressed == buttons.size() && key != ' ') beep();
            if (key == ' ') pressed = focus;
            break;
        }
    }
    detail::restoreScreen(saved);
    return buttons[pressed].result;
}

int askPlain(std::string_view text, std::string_view caption, const std::vector<Button> &buttons,
             std::size_t preset) {
    std::string choices = " (";
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0) choices += '/';
        const char letter = lowerAscii(static_cast<char32_t>(buttons[i].name.front()));
        // Buttons are shown by first letter, the default in upper case: Yes/No with No as default
        // gives " (y/N) ".
        choices += i == preset ? static_cast<char>(letter - 'a' + 'A') : letter;
    }
    choices += ") ";
    // The question starts on a new line when earlier output left the cursor mid-line.
    if (cursorColumn() != 1) endLine();
    print(caption);
    print(": ");
    print(text);
    print(choices);
    const std::string answer = lowerText(readLine());
    // Only spaces around the answer are trimmed: "  YES " becomes "yes" and presses Yes. An empty
    // or unmatched answer falls through to the default button.
    const std::size_t start = answer.find_first_not_of(' ');
    const std::size_t end = answer.find_last_not_of(' ');
    const std::string word =
        start == std::string::npos ? std::string() : answer.substr(start, end - start + 1);
    for (const Button &button : buttons) {
        const std::string name = lowerText(button.name);
        if (!word.empty() && (word == name || word == name.substr(0, 1))) return button.result;
    }
    return buttons[preset].result;
}

} // namespace

int ConsoleMessageBox(std::string_view text, int style, std::string_view caption, int icon,
                      int last) {
    // The call is recorded before the buttons are worked out. The icon only matters in the box,
    // since the plain line shows no symbol.
    recordCall(text, style, caption, icon, last);
    const std::vector<Button> buttons = buttonsOf(style);
    const std::size_t preset = defaultButton(style, buttons.size());
    if (consoleBackend() == Backend::Plain) return askPlain(text, caption, buttons, preset);
    return runBox(text, caption, iconSymbol(style, icon), buttons, preset);
}

} // namespace platform
