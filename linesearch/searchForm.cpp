#include "linesearch/searchForm.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/nuclideName.hpp"
#include "common/numberField.hpp"
#include "common/openStartupFiles.hpp"
#include "common/startup.hpp"
#include "decaydata/dataFiles.hpp"
#include "linesearch/formatResults.hpp"
#include "linesearch/searchLines.hpp"
#include "platform/console.hpp"

namespace linesearch {

namespace {

using decaydata::DataSet;

// Screen rows (26 in all).
constexpr int TitleRow = 1;
constexpr int FirstFieldRow = 3;
constexpr int StatusRow = 9;
constexpr int HeadsRow = 10;
constexpr int FirstListRow = 11;
constexpr int LastListRow = 24;
constexpr int PlainPromptRow = 25;
constexpr int HelpRow = 26;
constexpr int DetailHeadsRow = 3;
constexpr int DetailFirstRow = 4;

constexpr int ValueColumn = 23; // where a field's text starts
constexpr int HintColumn = 50;  // hints beside the short fields
constexpr std::size_t ShortFieldWidth = 26;
constexpr std::size_t LongFieldWidth = 79 - (ValueColumn - 1);
constexpr std::size_t MaxFieldText = 200;
constexpr int RowWidth = 79; // a row's text stops short of column 80, which would wrap

struct FieldInfo {
    std::string_view label;
    std::string_view hint;
};
constexpr std::array<FieldInfo, FieldCount> Fields{{
    {"Energies (keV)", ""},
    {"Window (keV or %)", "half-width: 1, 0.5keV, 0.2%"},
    {"Types", "g x an p a ce ae b- b+"},
    {"Min. intensity %", "per decay of the nuclide"},
    {"Half-life range", "e.g. 1h.., ..30y, 1d..100y"},
    {"Progeny (y/n)", "lines of short-lived progeny"},
}};

constexpr int HighlightForeground = 1; // blue on light grey: the highlighted row
constexpr int HighlightBackground = 7;

// What the form finds, formatted row by row only when shown.
struct ResultList {
    bool identification = false;
    std::vector<FoundLine> lines;
    std::vector<Candidate> candidates;
    std::vector<std::pair<std::size_t, std::size_t>> rows; // candidate, its row (0: its head)
    std::size_t size() const { return identification ? rows.size() : lines.size(); }
};

struct ListView {
    std::size_t top = 0;
    std::size_t selected = 0;
};

std::size_t fieldWidth(int field) {
    return field == FieldEnergies ? LongFieldWidth : ShortFieldWidth;
}

std::string cut(std::string text, std::size_t width) {
    if (text.size() > width) text.resize(width);
    return text;
}

void putRow(int row, int column, std::string_view text) {
    platform::locate(row, column);
    platform::print(cut(std::string(text), static_cast<std::size_t>(RowWidth - column + 1)));
}

void putHighlighted(int row, std::string_view text) {
    std::string padded = cut(std::string(text), RowWidth);
    padded.resize(RowWidth, ' ');
    platform::setColours(HighlightForeground, HighlightBackground);
    putRow(row, 1, padded);
    platform::setColours(common::ScreenForeground, common::ScreenBackground);
}

std::string rowText(const LineData &data, const Query &query, const ResultList &list,
                    std::size_t i) {
    if (!list.identification) return lineRow(data.set, list.lines[i]);
    const auto [c, k] = list.rows[i];
    const std::vector<std::string> rows = candidateRows(data.set, query, list.candidates[c], c + 1);
    return k < rows.size() ? rows[k] : std::string();
}

std::int32_t rowNuclide(const ResultList &list, std::size_t i) {
    return list.identification ? list.candidates[list.rows[i].first].nuclide
                               : list.lines[i].nuclide;
}

ResultList resultsOf(const LineData &data, const Query &query) {
    ResultList list;
    if (query.energies_keV.size() >= 2) {
        list.identification = true;
        list.candidates = identify(data.set, data.table, query);
        for (std::size_t c = 0; c < list.candidates.size(); ++c)
            for (std::size_t k = 0; k <= list.candidates[c].lines.size(); ++k)
                list.rows.emplace_back(c, k);
    } else {
        list.lines = searchLines(data.set, data.table, query);
    }
    return list;
}

std::string statusOf(const ResultList &list) {
    if (list.identification) {
        const std::size_t n = list.candidates.size();
        if (n == 0) return "No nuclide explains any of the energies.";
        return std::to_string(n) + (n == 1 ? " candidate" : " candidates") +
               ", ranked by energies explained, then score.";
    }
    const std::size_t n = list.lines.size();
    if (n == 0) return "No line found.";
    return std::to_string(n) + (n == 1 ? " line found." : " lines found.");
}

void keepInView(ListView &view, std::size_t count, std::size_t page) {
    if (count == 0) {
        view = ListView{};
        return;
    }
    view.selected = std::min(view.selected, count - 1);
    if (view.selected < view.top) view.top = view.selected;
    if (view.selected >= view.top + page) view.top = view.selected + 1 - page;
}

// Moves the highlight for a movement key; false for any other key.
bool moveInList(ListView &view, int key, std::size_t count, std::size_t page) {
    if (count == 0) return false;
    switch (key) {
    case platform::KeyUp:
        view.selected = view.selected > 0 ? view.selected - 1 : 0;
        break;
    case platform::KeyDown:
        view.selected = std::min(view.selected + 1, count - 1);
        break;
    case platform::KeyPageUp:
        view.selected = view.selected > page ? view.selected - page : 0;
        break;
    case platform::KeyPageDown:
        view.selected = std::min(view.selected + page, count - 1);
        break;
    case platform::KeyHome:
        view.selected = 0;
        break;
    case platform::KeyEnd:
        view.selected = count - 1;
        break;
    default:
        return false;
    }
    keepInView(view, count, page);
    return true;
}

void drawTitle(const LineData &data, std::string_view title) {
    putRow(TitleRow, 1, title);
    const std::string name = "Data set: " + common::upperCase(data.name);
    if (name.size() + title.size() + 2 <= static_cast<std::size_t>(RowWidth))
        putRow(TitleRow, RowWidth - static_cast<int>(name.size()) + 1, name);
}

enum class Area { Form, List };

struct FormScreen {
    FormText form;
    int focus = FieldEnergies;
    Area area = Area::Form;
    std::string status; // the query's trouble, or what it found
    bool valid = false;
    Query query;
    ResultList results;
    ListView view;
};

std::size_t listPage() {
    return static_cast<std::size_t>(LastListRow - FirstListRow + 1);
}

void drawForm(const LineData &data, const FormScreen &s, bool plainPrompt) {
    platform::clearScreen();
    drawTitle(data, "linesearch: which nuclides emit these lines?");
    for (int f = 0; f < FieldCount; ++f) {
        const int row = FirstFieldRow + f;
        const bool focused = s.area == Area::Form && f == s.focus;
        putRow(row, 1,
               std::string(focused ? ">" : " ") +
                   std::string(Fields[static_cast<std::size_t>(f)].label));
        putRow(row, ValueColumn - 2, ":");
        if (plainPrompt && focused) {
            if (!s.form[static_cast<std::size_t>(f)].empty() && f != FieldEnergies)
                putRow(row, HintColumn, "Enter keeps " + s.form[static_cast<std::size_t>(f)]);
            continue;
        }
        const std::string &text = s.form[static_cast<std::size_t>(f)];
        const std::size_t width = fieldWidth(f);
        // A text longer than its field shows its end, where the typing goes on.
        putRow(row, ValueColumn, text.size() > width ? text.substr(text.size() - width) : text);
        if (f != FieldEnergies) putRow(row, HintColumn, Fields[static_cast<std::size_t>(f)].hint);
    }
    putRow(StatusRow, 2, s.status);
    if (s.valid && s.results.size() > 0) {
        putRow(HeadsRow, 1, s.results.identification ? CandidateHeads : LineHeads);
        const std::size_t page = listPage();
        for (std::size_t i = s.view.top; i < s.results.size() && i < s.view.top + page; ++i) {
            const int row = FirstListRow + static_cast<int>(i - s.view.top);
            const std::string text = rowText(data, s.query, s.results, i);
            if (s.area == Area::List && !plainPrompt && i == s.view.selected)
                putHighlighted(row, text);
            else
                putRow(row, 1, text);
        }
    }
    if (!plainPrompt)
        putRow(HelpRow, 1,
               s.area == Area::Form
                   ? "Tab/Up/Down: field  Enter: to the results  Esc or no energy + Enter: quit"
                   : "Up/Down/PgUp/PgDn/Home/End: move  Enter: strongest lines  Esc: to the form");
    if (s.area == Area::Form) {
        const std::string &text = s.form[static_cast<std::size_t>(s.focus)];
        const std::size_t shown = std::min(text.size(), fieldWidth(s.focus));
        platform::locate(FirstFieldRow + s.focus, ValueColumn + static_cast<int>(shown));
    } else {
        platform::locate(FirstListRow + static_cast<int>(s.view.selected - s.view.top), 1);
    }
}

// Parses the fields and, when they make a query, runs it.
void evaluate(const LineData &data, const Query &base, FormScreen &s) {
    Query query;
    const ParseStatus parsed = queryFromForm(s.form, base, query);
    s.valid = parsed.ok && !query.energies_keV.empty();
    if (!parsed.ok) {
        s.status = parsed.message;
        s.results = ResultList{};
    } else if (query.energies_keV.empty()) {
        s.status = "Type one energy for its lines, or several to identify a nuclide.";
        s.results = ResultList{};
    } else {
        s.query = query;
        s.results = resultsOf(data, query);
        s.status = statusOf(s.results);
    }
    s.view = ListView{};
}

// A data file replaced, cut short or removed since it was read ends the program (status 1).
bool dataFilesChanged() {
    const platform::RecordFile *changed = decaydata::changedDataFile();
    if (changed == nullptr) return false;
    common::showStartupMessage(decaydata::changedFileScreen(*changed));
    return true;
}

void drawDetail(const LineData &data, const Query &query, std::int32_t nuclide,
                const std::vector<FoundLine> &lines, const ListView &view, bool highlight) {
    platform::clearScreen();
    drawTitle(data, "Strongest lines of " + nuclideText(data.set, nuclide) + " (" +
                        halfLifeText(data.set, nuclide) + ")" +
                        (query.progeny ? ", with progeny" : ""));
    putRow(TitleRow + 1, 1,
           std::to_string(lines.size()) + (lines.size() == 1 ? " line" : " lines") +
               ", the most intense first; intensities per decay of " +
               nuclideText(data.set, nuclide));
    putRow(DetailHeadsRow, 1, LineHeads);
    const std::size_t page = static_cast<std::size_t>(LastListRow - DetailFirstRow + 1);
    for (std::size_t i = view.top; i < lines.size() && i < view.top + page; ++i) {
        const int row = DetailFirstRow + static_cast<int>(i - view.top);
        if (highlight && i == view.selected)
            putHighlighted(row, lineRow(data.set, lines[i]));
        else
            putRow(row, 1, lineRow(data.set, lines[i]));
    }
    if (highlight) {
        putRow(HelpRow, 1, "Up/Down/PgUp/PgDn/Home/End: move  Esc or Enter: back to the list");
        platform::locate(DetailFirstRow + static_cast<int>(view.selected - view.top), 1);
    }
}

// The strongest lines of a nuclide until Esc or Enter. False when the program is to end.
bool showDetail(const LineData &data, const Query &query, std::int32_t nuclide) {
    const std::vector<FoundLine> lines = strongestLines(data.set, data.table, query, nuclide);
    const std::size_t page = static_cast<std::size_t>(LastListRow - DetailFirstRow + 1);
    ListView view;
    for (;;) {
        drawDetail(data, query, nuclide, lines, view, true);
        const int key = platform::readKey();
        if (key == platform::KeyNone || key == platform::KeyInterrupt) return false;
        if (key == platform::KeyEscape || key == platform::KeyEnter) return true;
        moveInList(view, key, lines.size(), page);
    }
}

bool isTypedCharacter(int key) {
    return key >= 32 && key < platform::KeyUp && key != 127;
}

void eraseLastCharacter(std::string &text) {
    // UTF-8: drop continuation bytes together with their lead byte.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0U) == 0x80U)
        text.pop_back();
    if (!text.empty()) text.pop_back();
}

void appendCharacter(std::string &text, int key) {
    const auto c = static_cast<char32_t>(key);
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isYes(std::string_view answer) {
    const std::string a = common::lowerCase(common::trimBlanks(answer));
    return a == "y" || a == "yes";
}

int keyForm(const LineData &data, const Query &base, FormScreen &s) {
    evaluate(data, base, s);
    for (;;) {
        drawForm(data, s, false);
        const int key = platform::readKey();
        if (key == platform::KeyNone || key == platform::KeyInterrupt) return 0;
        if (dataFilesChanged()) return 1;
        if (s.area == Area::List) {
            if (key == platform::KeyEscape || key == platform::KeyTab) {
                s.area = Area::Form;
            } else if (key == platform::KeyEnter) {
                if (!showDetail(data, s.query, rowNuclide(s.results, s.view.selected))) return 0;
            } else {
                moveInList(s.view, key, s.results.size(), listPage());
            }
            continue;
        }
        std::string &text = s.form[static_cast<std::size_t>(s.focus)];
        if (key == platform::KeyEscape) return 0;
        if (key == platform::KeyEnter) {
            if (common::trimBlanks(s.form[FieldEnergies]).empty()) return 0;
            if (s.valid && s.results.size() > 0)
                s.area = Area::List;
            else
                platform::beep();
        } else if (key == platform::KeyTab || key == platform::KeyDown) {
            s.focus = (s.focus + 1) % FieldCount;
        } else if (key == platform::KeyUp) {
            s.focus = (s.focus + FieldCount - 1) % FieldCount;
        } else if (s.focus == FieldProgeny) {
            if (key == 'y' || key == 'Y')
                text = "y";
            else if (key == 'n' || key == 'N' || key == platform::KeyBackspace)
                text = "n";
            else if (key == ' ')
                text = text == "y" ? "n" : "y";
            else
                continue;
            evaluate(data, base, s);
        } else if (key == platform::KeyBackspace) {
            eraseLastCharacter(text);
            evaluate(data, base, s);
        } else if (isTypedCharacter(key) && text.size() < MaxFieldText) {
            appendCharacter(text, key);
            evaluate(data, base, s);
        }
    }
}

// Plain mode: one answer per field, then the result list and the question for a result.
int plainForm(const LineData &data, const Query &base, FormScreen &s) {
    for (;;) {
        s.area = Area::Form;
        for (int f = 0; f < FieldCount;) {
            s.focus = f;
            drawForm(data, s, true);
            platform::locate(FirstFieldRow + f, ValueColumn);
            const std::string answer = platform::readLine();
            if (dataFilesChanged()) return 1;
            const std::string kept = s.form[static_cast<std::size_t>(f)];
            if (f == FieldEnergies) {
                if (common::trimBlanks(answer).empty()) return 0;
                s.form[FieldEnergies] = answer;
            } else if (f == FieldProgeny) {
                if (!common::trimBlanks(answer).empty())
                    s.form[FieldProgeny] = isYes(answer) ? "y" : "n";
            } else if (!common::trimBlanks(answer).empty()) {
                s.form[static_cast<std::size_t>(f)] = answer;
            }
            // A malformed answer is asked again, its message on the status row.
            Query probe = base;
            if (const ParseStatus parsed =
                    parseField(f, s.form[static_cast<std::size_t>(f)], probe);
                !parsed.ok) {
                s.status = parsed.message;
                s.form[static_cast<std::size_t>(f)] = kept;
                continue;
            }
            s.status.clear();
            ++f;
        }
        evaluate(data, base, s);
        for (;;) {
            s.area = Area::List; // no field in focus (nor a highlight in plain mode)
            drawForm(data, s, true);
            putRow(PlainPromptRow, 1,
                   "Result number (rank) for its strongest lines, Enter for a new search:");
            platform::locate(PlainPromptRow, 73);
            const std::string answer(common::trimBlanks(platform::readLine()));
            if (dataFilesChanged()) return 1;
            if (answer.empty()) break;
            const common::NumberField n = common::readNumber(answer);
            const double number = n.value;
            // Candidates go by their rank, lines by their row in the list.
            const std::size_t count =
                s.results.identification ? s.results.candidates.size() : s.results.lines.size();
            if (n.status != common::NumberStatus::Ok || n.position != answer.size() ||
                number != std::floor(number) || number < 1.0 ||
                number > static_cast<double>(count)) {
                s.status = count == 0 ? "No result to show."
                                      : "No result " + answer + ": give a number from 1 to " +
                                            std::to_string(count) + ".";
                continue;
            }
            const auto i = static_cast<std::size_t>(number) - 1;
            const std::int32_t nuclide = s.results.identification ? s.results.candidates[i].nuclide
                                                                  : s.results.lines[i].nuclide;
            drawDetail(data, s.query, nuclide,
                       strongestLines(data.set, data.table, s.query, nuclide), ListView{}, false);
            putRow(PlainPromptRow, 1, "Press Enter to go back to the list.");
            platform::locate(PlainPromptRow, 37);
            platform::readLine();
            s.status = statusOf(s.results);
        }
    }
}

std::string joinedNumbers(const std::vector<double> &values) {
    std::string text;
    for (double v : values)
        text += (text.empty() ? "" : " ") + shortestNumber(v);
    return text;
}

} // namespace

FormText formFromQuery(const Query &query, bool withEnergies) {
    FormText form;
    if (withEnergies) form[FieldEnergies] = joinedNumbers(query.energies_keV);
    form[FieldWindow] = shortestNumber(query.window.value) + (query.window.relative ? "%" : "");
    const TypeSet photons{false, true, true, true, false, false, false, false, false};
    if (query.types == photons) {
        form[FieldTypes] = "p";
    } else {
        for (int code = 1; code <= 8; ++code)
            if (query.types[static_cast<std::size_t>(code)])
                form[FieldTypes] +=
                    (form[FieldTypes].empty() ? "" : ",") + std::string(typeLabel(code));
    }
    form[FieldMinimum] = shortestNumber(query.minIntensity_percent);
    if (query.halfLifeLimited) {
        if (query.halfLifeMin_s > 0.0)
            form[FieldHalfLife] = shortestNumber(query.halfLifeMin_s) + "s";
        form[FieldHalfLife] += "..";
        if (std::isfinite(query.halfLifeMax_s))
            form[FieldHalfLife] += shortestNumber(query.halfLifeMax_s) + "s";
    }
    form[FieldProgeny] = query.progeny ? "y" : "n";
    return form;
}

ParseStatus parseField(int field, std::string_view text, Query &query) {
    ParseStatus status;
    const std::string_view trimmed = common::trimBlanks(text);
    switch (field) {
    case FieldEnergies:
        if (!trimmed.empty()) status = parseEnergyList(trimmed, query.energies_keV);
        break;
    case FieldWindow:
        status = parseWindow(trimmed, query.window);
        break;
    case FieldTypes:
        status = parseTypes(trimmed, query.types);
        break;
    case FieldMinimum:
        status = parseMinimum(trimmed, query.minIntensity_percent);
        break;
    case FieldHalfLife:
        status = parseHalfLifeRange(trimmed, query);
        break;
    case FieldProgeny: {
        const std::string answer = common::lowerCase(trimmed);
        if (answer != "y" && answer != "n" && !answer.empty())
            status = {false, "\"" + std::string(text) + "\" is neither y nor n"};
        query.progeny = answer == "y";
        break;
    }
    default:
        break;
    }
    if (!status.ok) {
        // The readers name the command-line option; the form names its field instead.
        std::string_view message = status.message;
        if (message.starts_with("--"))
            message.remove_prefix(std::min(message.size(), message.find(' ') + 1));
        status.message = std::string(Fields[static_cast<std::size_t>(field)].label) + ": " +
                         std::string(message);
    }
    return status;
}

ParseStatus queryFromForm(const FormText &form, const Query &base, Query &query) {
    Query q = base;
    q.energies_keV.clear();
    for (int f = 0; f < FieldCount; ++f)
        if (ParseStatus s = parseField(f, form[static_cast<std::size_t>(f)], q); !s.ok) return s;
    query = q;
    return {};
}

int searchForm(const LineData &data, const Query &initial, bool withEnergies) {
    FormScreen s;
    s.form = formFromQuery(initial, withEnergies);
    platform::setColours(common::ScreenForeground, common::ScreenBackground);
    if (platform::consoleBackend() == platform::Backend::Plain) return plainForm(data, initial, s);
    return keyForm(data, initial, s);
}

} // namespace linesearch
