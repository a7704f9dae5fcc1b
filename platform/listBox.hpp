// The selection list of the console tools library: a framed list of text entries in which the
// user moves a highlight, jumps by typing the start of an entry, marks several entries and accepts
// them. The result is text, the way the library hands it back: the 1-based positions of the chosen
// entries as decimal numbers separated by one character of code 0, or empty when nothing was
// chosen.
//
// Terminal and scripted back-ends (keys from readKey):
//   Up/Down, PgUp/PgDn, Home/End  move the highlight
//   typed characters              jump to the first entry that starts with the typed text (any
//                                 case); Backspace takes the last typed character back
//   Space                         marks or unmarks the highlighted entry
//   Enter                         accepts the marked entries (in list order), or the highlighted
//                                 one when none is marked
//   Esc, Ctrl-C, end of input     choose nothing
// The box is drawn over the screen and the screen is given back as it was when the box closes.
//
// Plain back-end: the title and prompt are printed and one line is read: entry names (the first
// word of an entry, in any case) or list positions, separated by blanks or commas. An empty line
// chooses nothing. An unknown name, a position outside the list or more picks than allowed gets a
// message and the line is asked again. Picks come back in the order typed, each once.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::size_t NoMarkLimit = std::numeric_limits<std::size_t>::max();

// style, extent, flags, a, b and c are the library's display settings; they are recorded in the
// tools calls (consoleToolsCalls) and do not change the behaviour described above. markLimit is
// the most entries that may be chosen at once: the mark beyond it is refused with a message.
std::string ConsoleListBox(int style, int extent, int flags, std::string_view prompt,
                           std::string_view title, std::span<const std::string> entries, int a,
                           int b, int c, std::size_t markLimit = NoMarkLimit);

// --- the plain back-end's reading of an answer line, open to tests --------------------------
struct ListAnswer {
    bool ok = false;
    std::vector<std::size_t> positions; // 1-based, in the order typed, each once
    std::string message;                // why the line was refused (one line)
};
// Reads one answer line against the entries: names match the first word of an entry without
// regard to case, numbers are positions 1 to entries.size().
ListAnswer parseListAnswer(std::string_view line, std::span<const std::string> entries,
                           std::size_t markLimit);

} // namespace platform
