// ENDF-6 tapes: lines, control fields and the record types CONT, TEXT, LIST and TAB1. Every line
// holds six 11-column data fields (columns 1-66) and the control fields MAT (67-70), MF (71-72)
// and MT (73-75). Readers work on one section (one MAT, MF, MT) at a time, never throw, and on
// failure return false with a message naming the file and line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace decaybuild {

struct EndfTape {
    std::string fileName;
    std::vector<std::string_view> lines; // views into the tape text, without line ends
};

// Splits text into lines (LF or CR LF ends; a last line without its end counts).
void splitTapeLines(std::string_view text, std::vector<std::string_view> &lines);

struct EndfControl {
    int mat = 0;
    int mf = 0;
    int mt = 0;
};

// The control fields of a line; false when the line is shorter than 75 columns or a field is not
// an integer (blank fields read as 0).
bool readControl(std::string_view line, EndfControl &control) noexcept;

// The lines [next, end) of one section of a tape.
struct SectionCursor {
    const EndfTape *tape = nullptr;
    std::size_t next = 0; // index of the next line to read
    std::size_t end = 0;  // one past the section's last data line
    EndfControl control;  // the section's MAT, MF, MT
};

struct ContRecord {
    double c1 = 0.0;
    double c2 = 0.0;
    long long l1 = 0;
    long long l2 = 0;
    long long n1 = 0;
    long long n2 = 0;
};

struct ListRecord {
    ContRecord head;            // n1 = NPL, the number of values
    std::vector<double> values; // NPL values, six per line
};

struct Tab1Record {
    ContRecord head;                 // n1 = NR interpolation ranges, n2 = NP points
    std::vector<long long> rangeEnd; // NBT: last point (1-based) of each range
    std::vector<long long> law;      // INT: interpolation law of each range
    std::vector<double> x;
    std::vector<double> y;
};

// "file, line n (MAT m, MF f, MT t): what" for the cursor's next line (or its last line when the
// section is exhausted).
std::string endfMessage(const SectionCursor &cursor, std::string_view what);

bool readCont(SectionCursor &cursor, ContRecord &record, std::string &error) noexcept;
bool readText(SectionCursor &cursor, std::string_view &text, std::string &error) noexcept;
bool readList(SectionCursor &cursor, ListRecord &record, std::string &error) noexcept;
bool readTab1(SectionCursor &cursor, Tab1Record &record, std::string &error) noexcept;

} // namespace decaybuild
