// ENDF-6 records over the lines of one section.
#include "decaybuild/endfRecords.hpp"

#include <algorithm>

#include "decaybuild/endfNumber.hpp"

namespace decaybuild {

namespace {

constexpr std::size_t FieldWidth = 11;
constexpr std::size_t FieldsPerLine = 6;

std::string_view dataField(std::string_view line, std::size_t k) {
    const std::size_t start = k * FieldWidth;
    if (start >= line.size()) return {};
    return line.substr(start, FieldWidth);
}

std::string quoted(std::string_view field) {
    std::string text(1, '"');
    text += field;
    text += '"';
    return text;
}

// Reads field k of the cursor's current line as a real; on failure sets error.
bool realField(const SectionCursor &cursor, std::string_view line, std::size_t k, double &value,
               std::string &error) {
    const std::string_view field = dataField(line, k);
    const EndfReal r = readEndfReal(field);
    if (r.status == EndfNumberStatus::Invalid) {
        error = endfMessage(cursor, "field " + std::to_string(k + 1) +
                                        " is not a number: " + quoted(field));
        return false;
    }
    value = r.value;
    return true;
}

bool integerField(const SectionCursor &cursor, std::string_view line, std::size_t k,
                  long long &value, std::string &error) {
    const std::string_view field = dataField(line, k);
    const EndfInteger r = readEndfInteger(field);
    if (r.status == EndfNumberStatus::Invalid) {
        error = endfMessage(cursor, "field " + std::to_string(k + 1) +
                                        " is not an integer: " + quoted(field));
        return false;
    }
    value = r.value;
    return true;
}

bool nextLine(SectionCursor &cursor, std::string_view &line, std::string &error) {
    if (cursor.next >= cursor.end) {
        error = endfMessage(cursor, "the section ends before the record is complete");
        return false;
    }
    line = cursor.tape->lines[cursor.next];
    return true;
}

// Whether count values, six per line, fit into the rest of the section.
bool fitsSection(const SectionCursor &cursor, long long count) {
    const auto linesLeft = static_cast<long long>(cursor.end - cursor.next);
    const auto perLine = static_cast<long long>(FieldsPerLine);
    return count >= 0 && (count + perLine - 1) / perLine <= linesLeft;
}

bool readReals(SectionCursor &cursor, std::size_t count, std::vector<double> &values,
               std::string &error) {
    values.resize(count);
    std::size_t filled = 0;
    while (filled < count) {
        std::string_view line;
        if (!nextLine(cursor, line, error)) return false;
        for (std::size_t k = 0; k < FieldsPerLine && filled < count; ++k)
            if (!realField(cursor, line, k, values[filled++], error)) return false;
        ++cursor.next;
    }
    return true;
}

} // namespace

void splitTapeLines(std::string_view text, std::vector<std::string_view> &lines) {
    lines.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.push_back(text.substr(start, stop - start));
        start = next;
    }
}

bool readControl(std::string_view line, EndfControl &control) noexcept {
    if (line.size() < 75) return false;
    const EndfInteger mat = readEndfInteger(line.substr(66, 4));
    const EndfInteger mf = readEndfInteger(line.substr(70, 2));
    const EndfInteger mt = readEndfInteger(line.substr(72, 3));
    if (mat.status == EndfNumberStatus::Invalid || mf.status == EndfNumberStatus::Invalid ||
        mt.status == EndfNumberStatus::Invalid)
        return false;
    control.mat = static_cast<int>(mat.value);
    control.mf = static_cast<int>(mf.value);
    control.mt = static_cast<int>(mt.value);
    return true;
}

std::string endfMessage(const SectionCursor &cursor, std::string_view what) {
    std::size_t index = cursor.next;
    if (index >= cursor.end && cursor.end > 0) index = cursor.end - 1;
    std::string text = cursor.tape ? cursor.tape->fileName : std::string("(tape)");
    text += ", line " + std::to_string(index + 1) + " (MAT " + std::to_string(cursor.control.mat) +
            ", MF " + std::to_string(cursor.control.mf) + ", MT " +
            std::to_string(cursor.control.mt) + "): ";
    text += what;
    return text;
}

bool readCont(SectionCursor &cursor, ContRecord &record, std::string &error) noexcept {
    std::string_view line;
    if (!nextLine(cursor, line, error)) return false;
    if (!realField(cursor, line, 0, record.c1, error) ||
        !realField(cursor, line, 1, record.c2, error) ||
        !integerField(cursor, line, 2, record.l1, error) ||
        !integerField(cursor, line, 3, record.l2, error) ||
        !integerField(cursor, line, 4, record.n1, error) ||
        !integerField(cursor, line, 5, record.n2, error))
        return false;
    ++cursor.next;
    return true;
}

bool readText(SectionCursor &cursor, std::string_view &text, std::string &error) noexcept {
    std::string_view line;
    if (!nextLine(cursor, line, error)) return false;
    text = line.substr(0, std::min<std::size_t>(line.size(), 66));
    ++cursor.next;
    return true;
}

bool readList(SectionCursor &cursor, ListRecord &record, std::string &error) noexcept {
    const std::size_t at = cursor.next;
    if (!readCont(cursor, record.head, error)) return false;
    if (!fitsSection(cursor, record.head.n1)) {
        cursor.next = at; // report the LIST's own line
        error = endfMessage(cursor, "LIST count NPL = " + std::to_string(record.head.n1) +
                                        " does not fit the section");
        return false;
    }
    return readReals(cursor, static_cast<std::size_t>(record.head.n1), record.values, error);
}

bool readTab1(SectionCursor &cursor, Tab1Record &record, std::string &error) noexcept {
    const std::size_t at = cursor.next;
    if (!readCont(cursor, record.head, error)) return false;
    const long long nr = record.head.n1;
    const long long np = record.head.n2;
    if (nr < 1 || np < 1 || nr > 1000000 || np > 100000000 ||
        !fitsSection(cursor, 2 * nr + 2 * np)) {
        cursor.next = at;
        error = endfMessage(cursor, "TAB1 counts NR = " + std::to_string(nr) +
                                        ", NP = " + std::to_string(np) + " do not fit the section");
        return false;
    }
    const auto ranges = static_cast<std::size_t>(nr);
    record.rangeEnd.assign(ranges, 0);
    record.law.assign(ranges, 0);
    std::size_t filled = 0;
    while (filled < 2 * ranges) {
        std::string_view line;
        if (!nextLine(cursor, line, error)) return false;
        for (std::size_t k = 0; k < FieldsPerLine && filled < 2 * ranges; ++k, ++filled) {
            long long v = 0;
            if (!integerField(cursor, line, k, v, error)) return false;
            (filled % 2 == 0 ? record.rangeEnd : record.law)[filled / 2] = v;
        }
        ++cursor.next;
    }
    long long previous = 0;
    for (std::size_t r = 0; r < ranges; ++r) {
        if (record.rangeEnd[r] <= previous || record.rangeEnd[r] > np || record.law[r] < 1 ||
            record.law[r] > 5) {
            error =
                endfMessage(cursor, "TAB1 interpolation range " + std::to_string(r + 1) + " (NBT " +
                                        std::to_string(record.rangeEnd[r]) + ", INT " +
                                        std::to_string(record.law[r]) + ") is not valid");
            return false;
        }
        previous = record.rangeEnd[r];
    }
    if (previous != np) {
        error = endfMessage(cursor, "TAB1 interpolation ranges end at point " +
                                        std::to_string(previous) +
                                        ", not at NP = " + std::to_string(np));
        return false;
    }
    std::vector<double> pairs;
    if (!readReals(cursor, 2 * static_cast<std::size_t>(np), pairs, error)) return false;
    record.x.resize(static_cast<std::size_t>(np));
    record.y.resize(static_cast<std::size_t>(np));
    for (std::size_t i = 0; i < record.x.size(); ++i) {
        record.x[i] = pairs[2 * i];
        record.y[i] = pairs[2 * i + 1];
        if (i > 0 && record.x[i] < record.x[i - 1]) {
            error =
                endfMessage(cursor, "TAB1 abscissae decrease at point " + std::to_string(i + 1));
            return false;
        }
    }
    return true;
}

} // namespace decaybuild
