// The questions that name an extracted file: the file name with its extension, and whether an
// existing file is overwritten.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "extractor/outputFile.hpp"

namespace extractor {

// The file name for an answer: an extension of the file-name part (from its first ".") is cut,
// blanks around the name are removed, and the extension is appended. A directory part (up to the
// last "\" or "/") is kept as written. "mydata.txt" -> "mydata.rad", "..\out" -> "..\out.rad".
// An answer with no file-name part left ("", blanks, "sub\", ".txt", "/") gives an empty name:
// appending the extension would make a hidden file named only by it.
std::string outputFileName(std::string_view answer, std::string_view extension);

// True when path names the same file as one of the files (compared by device and inode, so that
// "..\data\SET.RAD" and "../data/set.rad" are one file).
bool isOneOfFiles(std::string_view path, const std::vector<std::string> &files);

// Asks on the current row: prompt + " -> ", reads an answer and starts the output file under the
// name outputFileName gives. An existing file is only replaced after askChoice says "o"; on "n"
// the name is asked again on the same row. An answer that names no file (empty, or a directory
// part only), a name that is one of the protected files (the data set being read), a directory,
// or a file that cannot be created gets a message and the name is asked again below it; at the
// end of input that next question ends the program (status 2) before anything is written.
// Returns the name; file is open.
std::string askOutputFile(std::string_view prompt, std::string_view extension,
                          const std::vector<std::string> &protectedFiles, OutputFile &file);

// Asks question + "--> " + the default, with the cursor on the default, on the current row until
// the first non-blank character of the answer (any case) is the last character of one of the
// options, and returns that option; an empty answer gives the default. Any other answer sounds
// the bell and asks again on the same row.
std::string askChoice(std::string_view question, std::string_view first, std::string_view second,
                      std::string_view preset);

} // namespace extractor
