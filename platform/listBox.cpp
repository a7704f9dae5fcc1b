// The selection list: a key-driven box in the terminal and scripted back-ends, one answer line in
// the plain back-end.
#include "platform/listBox.hpp"

#include "platform/asciiText.hpp"

#include "platform/console.hpp"
#include "platform/consoleBox.hpp"
#include "platform/consoleState.hpp"
#include "platform/consoleUtf8.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace platform {

namespace {

// The box is 52 columns wide and centred: were ScreenColumns 80, BoxLeft would be (80 - 52) / 2 +
// 1 = 15, the 1-based column of the left border.
constexpr int BoxWidth = 52;
constexpr int BoxLeft = (ScreenColumns - BoxWidth) / 2 + 1;
constexpr int BoxTop = 2;
// Counted in draw: frame top, prompt at BoxTop + 1, rule, the entry rows, rule, status, two help
// rows and the frame bottom, so the box ends at row BoxTop + visible + 7.
constexpr int ChromeRows = 8; // frame, prompt, two rules, status and two help rows
// Each entry row is a blank, the mark cell and a blank, then the entry in these 46 columns,
// leaving one padding column before the right border (50 inside columns in all).
constexpr int EntryWidth = BoxWidth - 6;

// Colours: black on grey for the box, the program's bright white on blue for the highlight, red
// for marked entries and for notices.
constexpr std::uint8_t BoxColours = 0x70;
constexpr std::uint8_t HighlightColours = 0x1F;
constexpr std::uint8_t MarkedColours = 0x74;
constexpr std::uint8_t MarkedHighlightColours = 0x1E;
constexpr std::uint8_t NoticeColours = 0x74;

constexpr std::string_view HelpMove = " Arrows, PgUp, PgDn, Home, End: move; type: find";
constexpr std::string_view HelpChoose = " Space: mark  Enter: accept  Esc: choose nothing";

// The name of an entry: its first word.
std::string_view firstWord(std::string_view entry) {
    // Leading blanks are skipped; an entry of blanks only has an empty name. For "  ab cd" the
    // result is "ab", and with no blank after the word the rest of the entry is the name.
    const std::size_t start = entry.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    const std::size_t end = entry.find(' ', start);
    return entry.substr(start, end == std::string_view::npos ? end : end - start);
}

// Positions are separated by one character of code 0, not ended by one: {2, 5} gives "2", code 0,
// "5", and an empty vector gives empty text.
std::string joinPositions(const std::vector<std::size_t> &positions) {
    std::string result;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) result += '\0';
        result += std::to_string(positions[i]);
    }
    return result;
}

std::string tooManyMessage(std::size_t limit) {
    return "At most " + std::to_string(limit) + " entries can be chosen at a time.";
}

// Appends one text record of the call to the shared console state's toolsCalls. Prompt and title
// are inserted as they are, between the display settings and the entry count.
void recordCall(std::string_view prompt, std::string_view title, std::size_t count, int style,
                int extent, int flags, int a, int b, int c) {
    std::string call = "ConsoleListBox(" + std::to_string(style) + "," + std::to_string(extent) +
                       "," + std::to_string(flags) + ",";
    call += prompt;
    call += ",";
    call += title;
    call += "," + std::to_string(count) + "," + std::to_string(a) + "," + std::to_string(b) + "," +
            std::to_string(c) + ")";
    detail::consoleState().toolsCalls.push_back(std::move(call));
}

// --- the key-driven box ---------------------------------------------------------------------

enum class Outcome { Going, Accepted, Cancelled };

// The state of one open box. marked holds one byte per entry, sized in runBox, and markCount is
// kept equal to the number of nonzero bytes by toggleMark. visible is set from the screen height
// before the first draw.
struct ListBox {
    std::span<const std::string> entries;
    std::size_t markLimit = NoMarkLimit;
    std::string_view prompt;
    std::string_view title;
    int visible = 1;         // entry rows shown
    std::size_t current = 0; // highlighted entry, 0-based
    std::size_t top = 0;     // first entry shown
    std::vector<unsigned char> marked;
    std::size_t markCount = 0;
    std::string search; // text typed since the last move
    std::string notice; // shown in the status row until the next key
};

// The scan is linear and stops at the earliest entry, in list order, that startsIgnoringCase
// accepts.
std::optional<std::size_t> firstStartingWith(const ListBox &box, std::string_view prefix) {
    for (std::size_t i = 0; i < box.entries.size(); ++i)
        if (startsIgnoringCase(box.entries[i], prefix)) return i;
    return std::nullopt;
}

// Scrolls as little as needed to keep current in [top, top + rows). Then, when the list is longer
// than one page, top is held to at most count - rows so the last page is full. With 10 rows and
// current 15 from top 0, top becomes 6; with 12 entries, top is cut to 2.
void keepHighlightShown(ListBox &box) {
    const auto rows = static_cast<std::size_t>(box.visible);
    if (box.current < box.top) box.top = box.current;
    if (box.current >= box.top + rows) box.top = box.current + 1 - rows;
    const std::size_t count = box.entries.size();
    if (count > rows && box.top > count - rows) box.top = count - rows;
}

// The target is clamped to the list, so PageDown from 95 with 100 entries and 20 rows lands on 99.
// On an empty list last is -1 and current stays 0.
void moveTo(ListBox &box, long long target) {
    const auto last = static_cast<long long>(box.entries.size()) - 1;
    box.current = static_cast<std::size_t>(std::clamp(target, 0LL, std::max(last, 0LL)));
    keepHighlightShown(box);
}

// The typed text is extended with the new character first; if no entry starts with that, the
// character alone starts a new search. With search "ab" and no "abx", typing x jumps to the first
// entry starting with x. When neither matches, the search is left as it was and the notice quotes
// the longer text.
void typeAhead(ListBox &box, int key) {
    std::string extended = box.search;
    detail::appendUtf8(extended, static_cast<char32_t>(key));
    if (const auto found = firstStartingWith(box, extended)) {
        box.search = std::move(extended);
        moveTo(box, static_cast<long long>(*found));
        return;
    }
    // A character that does not continue the typed text starts a new one.
    std::string fresh;
    detail::appendUtf8(fresh, static_cast<char32_t>(key));
    if (const auto found = firstStartingWith(box, fresh)) {
        box.search = std::move(fresh);
        moveTo(box, static_cast<long long>(*found));
        return;
    }
    box.notice = " No entry starts with \"" + extended + "\".";
    beep();
}

// Removes the last whole UTF-8 character by stepping back over continuation bytes (10xxxxxx). For
// "é", two bytes, the cut goes from 1 to 0. The highlight moves only when text remains; a shorter
// prefix of a found text always finds an entry again.
void takeBackTyped(ListBox &box) {
    if (box.search.empty()) return;
    std::size_t cut = box.search.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(box.search[cut]) & 0xC0U) == 0x80U)
        --cut;
    box.search.resize(cut);
    if (box.search.empty()) return;
    if (const auto found = firstStartingWith(box, box.search))
        moveTo(box, static_cast<long long>(*found));
}

// Unmarking is always allowed; a new mark is refused with a notice once markCount reaches
// markLimit, so a limit of 0 refuses every mark.
void toggleMark(ListBox &box) {
    if (box.entries.empty()) return;
    unsigned char &mark = box.marked[box.current];
    if (mark != 0) {
        mark = 0;
        --box.markCount;
        return;
    }
    if (box.markCount >= box.markLimit) {
        box.notice = " " + tooManyMessage(box.markLimit);
        beep();
        return;
    }
    mark = 1;
    ++box.markCount;
}

// The notice is cleared on every key, so it shows for one redraw only. Moves break to the end,
// which clears the typed search, so typing after a move starts a new search. Backspace, Space and
// typed characters return early and keep or change the search themselves. Keys with no meaning
// leave it as it was.
Outcome handleKey(ListBox &box, int key) {
    box.notice.clear();
    const auto page = static_cast<long long>(box.visible);
    const auto current = static_cast<long long>(box.current);
    switch (key) {
    case KeyNone: // the input has ended
    case KeyEscape:
    case KeyInterrupt:
        return Outcome::Cancelled;
    case KeyEnter:
        // Enter on an empty list has nothing to accept and chooses nothing.
        return box.entries.empty() ? Outcome::Cancelled : Outcome::Accepted;
    case KeyBackspace:
        takeBackTyped(box);
        return Outcome::Going;
    case ' ':
        box.search.clear();
        toggleMark(box);
        return Outcome::Going;
    case KeyUp:
        moveTo(box, current - 1);
        break;
    case KeyDown:
        moveTo(box, current + 1);
        break;
    case KeyPageUp:
        moveTo(box, current - page);
        break;
    case KeyPageDown:
        moveTo(box, current + page);
        break;
    case KeyHome:
        moveTo(box, 0);
        break;
    case KeyEnd:
        moveTo(box, static_cast<long long>(box.entries.size()) - 1);
        break;
    default:
        if (key > ' ' && detail::isPrintable(key)) {
            typeAhead(box, key);
            return Outcome::Going;
        }
        return Outcome::Going; // other keys mean nothing here
    }
    box.search.clear();
    return Outcome::Going;
}

// A notice replaces the whole status. Otherwise it reads, for example, " Entry 3 of 40   Marked: 2
// Find: ab".
std::string statusText(const ListBox &box) {
    if (!box.notice.empty()) return box.notice;
    std::string text;
    if (box.entries.empty()) {
        text = " The list is empty.";
    } else {
        text = " Entry " + std::to_string(box.current + 1) + " of " +
               std::to_string(box.entries.size());
    }
    if (box.markCount > 0) text += "   Marked: " + std::to_string(box.markCount);
    if (!box.search.empty()) text += "   Find: " + box.search;
    return text;
}

// Draws the whole box on every key. Rows past the end of the list are written with empty text over
// the inside width. An entry's colours combine highlight and mark. The cursor is left on the
// highlighted row at the mark column; keepHighlightShown keeps current - top within [0, visible),
// so that row lies inside the box.
void draw(const ListBox &box) {
    const int height = box.visible + ChromeRows;
    const int inside = BoxWidth - 2;
    detail::drawFrame(BoxTop, BoxLeft, height, BoxWidth, box.title, BoxColours);
    detail::putText(BoxTop + 1, BoxLeft + 1, " " + std::string(box.prompt), BoxColours, inside);
    detail::drawRule(BoxTop + 2, BoxLeft, BoxWidth, BoxColours);
    const int firstRow = BoxTop + 3;
    for (int r = 0; r < box.visible; ++r) {
        const std::size_t i = box.top + static_cast<std::size_t>(r);
        const int row = firstRow + r;
        if (i >= box.entries.size()) {
            detail::putText(row, BoxLeft + 1, "", BoxColours, inside);
            continue;
        }
        const bool marked = box.marked[i] != 0;
        const bool highlighted = i == box.current;
        const std::uint8_t colours = highlighted
                                         ? (marked ? MarkedHighlightColours : HighlightColours)
                                         : (marked ? MarkedColours : BoxColours);
        detail::putCell(row, BoxLeft + 1, U' ', colours);
        detail::putCell(row, BoxLeft + 2, marked ? U'*' : U' ', colours);
        detail::putCell(row, BoxLeft + 3, U' ', colours);
        detail::putText(row, BoxLeft + 4, box.entries[i], colours, EntryWidth);
        detail::putText(row, BoxLeft + 4 + EntryWidth, "", colours, inside - 3 - EntryWidth);
    }
    // More entries above or below the rows shown: arrows in the right border.
    const int right = BoxLeft + BoxWidth - 1;
    if (box.top > 0) detail::putCell(firstRow, right, U'\u2191', BoxColours);
    if (box.top + static_cast<std::size_t>(box.visible) < box.entries.size())
        detail::putCell(firstRow + box.visible - 1, right, U'\u2193', BoxColours);
    const int statusRow = firstRow + box.visible + 1;
    detail::drawRule(statusRow - 1, BoxLeft, BoxWidth, BoxColours);
    detail::putText(statusRow, BoxLeft + 1, statusText(box),
                    box.notice.empty() ? BoxColours : NoticeColours, inside);
    detail::putText(statusRow + 1, BoxLeft + 1, HelpMove, BoxColours, inside);
    detail::putText(statusRow + 2, BoxLeft + 1, HelpChoose, BoxColours, inside);
    const int highlightRow = firstRow + static_cast<int>(box.current - box.top);
    locate(highlightRow, BoxLeft + 2);
}

std::string runBox(ListBox &box) {
    const detail::ScreenModel saved = detail::saveScreen();
    // The entry rows fill the screen below the chrome, with at least one row: 25 screen rows give
    // 25 - 2 - 8 = 15.
    box.visible = std::max(1, screenRows() - BoxTop - ChromeRows);
    // Marks are reset for each run, so marked always has one byte per entry for draw and
    // toggleMark to index.
    box.marked.assign(box.entries.size(), 0);
    Outcome outcome = Outcome::Going;
    while (outcome == Outcome::Going) {
        draw(box);
        detail::noteBoxScreen();
        outcome = handleKey(box, readKey());
    }
    // The screen is given back before the result is built, on cancel as well as accept.
    detail::restoreScreen(saved);
    if (outcome == Outcome::Cancelled) return {};
    // Marked entries come back in list order as 1-based positions; with none marked, the
    // highlighted entry alone is the answer.
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < box.marked.size(); ++i)
        if (box.marked[i] != 0) chosen.push_back(i + 1);
    if (chosen.empty()) chosen.push_back(box.current + 1);
    return joinPositions(chosen);
}

// --- the plain back-end -----------------------------------------------------------------------

std::string askPlain(std::string_view prompt, std::string_view title,
                     std::span<const std::string> entries, std::size_t markLimit) {
    printLine(title);
    printLine("Type names or positions 1-" + std::to_string(entries.size()) +
              ", separated by blanks or commas; empty line: none.");
    // The question repeats until parseListAnswer accepts a line. A line with no words is accepted
    // with no positions and gives empty text.
    for (;;) {
        print(prompt);
        print(" ");
        const std::string line = readLine();
        const ListAnswer answer = parseListAnswer(line, entries, markLimit);
        if (answer.ok) return joinPositions(answer.positions);
        printLine(answer.message);
    }
}

} // namespace

ListAnswer parseListAnswer(std::string_view line, std::span<const std::string> entries,
                           std::size_t markLimit) {
    ListAnswer answer;
    std::vector<std::string> unknown;
    std::vector<unsigned char> taken(entries.size(), 0);
    std::size_t pos = 0;
    // Words are split at blanks, commas and tabs, so "1,3  b" gives three words; start is never at
    // a separator, so a word is never empty.
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(" ,\t", pos);
        if (start == std::string_view::npos) break;
        std::size_t end = line.find_first_of(" ,\t", start);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view word = line.substr(start, end - start);
        pos = end;

        std::optional<std::size_t> index;
        // A word of digits only is always read as a position, never as a name, so an entry whose
        // first word is all digits can be chosen only by its position. A number too large for
        // size_t, 0, or one past the list is unknown.
        if (std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            std::size_t number = 0;
            const auto [stop, error] =
                std::from_chars(word.data(), word.data() + word.size(), number);
            if (error == std::errc() && stop == word.data() + word.size() && number >= 1 &&
                number <= entries.size())
                index = number - 1;
        } else {
            for (std::size_t i = 0; i < entries.size() && !index; ++i)
                if (equalIgnoringCase(firstWord(entries[i]), word)) index = i;
        }
        if (!index) {
            unknown.emplace_back(word);
            continue;
        }
        // A pick already taken is skipped without a message: "3 c", where c names entry 3, gives
        // {3}.
        if (taken[*index] != 0) continue;
        taken[*index] = 1;
        answer.positions.push_back(*index + 1);
    }
    // Every unknown word is listed in one message, and unknown words are reported before a count
    // over the limit is checked.
    if (!unknown.empty()) {
        answer.message = "Not in the list:";
        for (const std::string &word : unknown)
            answer.message += " " + word;
        answer.positions.clear();
        return answer;
    }
    // With markLimit 2, "1 2 3" is refused with "At most 2 entries can be chosen at a time. 3 were
    // given."
    if (answer.positions.size() > markLimit) {
        answer.message = tooManyMessage(markLimit) + " " + std::to_string(answer.positions.size()) +
                         " were given.";
        answer.positions.clear();
        return answer;
    }
    answer.ok = true;
    return answer;
}

std::string ConsoleListBox(int style, int extent, int flags, std::string_view prompt,
                           std::string_view title, std::span<const std::string> entries, int a,
                           int b, int c, std::size_t markLimit) {
    // The call is recorded before either back-end runs. The display settings go only into that
    // record.
    recordCall(prompt, title, entries.size(), style, extent, flags, a, b, c);
    if (consoleBackend() == Backend::Plain) return askPlain(prompt, title, entries, markLimit);
    // The box refers to entries, prompt and title without copying them; the box lives only for
    // this call, while the caller's data is still there.
    ListBox box;
    box.entries = entries;
    box.markLimit = markLimit;
    box.prompt = prompt;
    box.title = title;
    return runBox(box);
}

} // namespace platform
