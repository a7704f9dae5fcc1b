// INI files: the line splitter over every line of an arbitrary file, then fileini looking up the
// three data-file keys in that file, as the programs do at start-up (its error screens go to the
// scripted console), and the opening of a data file it resolves. A resolved key must come with a
// path and a line length of 1 to 100000; a failed one with an empty path.
#include <cstdint>
#include <string>
#include <unistd.h>

#include "common/configuration.hpp"
#include "common/program.hpp"
#include "decaydata/recordLayouts.hpp"
#include "fuzz/fuzzSupport.hpp"
#include "platform/console.hpp"
#include "platform/recordFile.hpp"

using fuzzsupport::check;

namespace {

// The scratch directory becomes the current directory, with two small data files that INI lines
// of the seeds name.
void enterScratch() {
    static const bool entered = [] {
        const std::string &dir = fuzzsupport::scratchDirectory();
        if (::chdir(dir.c_str()) != 0) std::abort();
        fuzzsupport::writeFile("set.ndx", std::string(150, 'x') + "\r\n");
        fuzzsupport::writeFile("set.rad", "1 1.0000E+02 6.6166E-01\n2 1.0000E+00 3.2000E-02\n");
        return true;
    }();
    (void)entered;
}

// Only files of the scratch directory are opened: a fuzzed path could name any file of the
// system (a device, /proc), and reading those tests nothing of ours.
bool insideScratch(std::string_view path) {
    return !path.empty() && path.find_first_of("/\\") == std::string_view::npos &&
           path.find("..") == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    enterScratch();
    const std::string_view text = fuzzsupport::asText(data, size);

    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::vector<std::string> fields =
            common::splitIniLine(text.substr(start, end - start));
        check(!fields.empty(), "a line split into no fields");
        for (const std::string &field : fields)
            check(field.find_first_of("\t\n\r") == std::string::npos, "TAB or line end kept");
        start = end + 1;
    }

    fuzzsupport::writeFile("fuzz.ini", text);
    platform::consoleOpen(platform::Backend::Scripted, "orvane32");
    common::setCurrentProgram(common::ProgramId::Summary);
    for (const std::string_view key :
         {decaydata::IniKey::Index, decaydata::IniKey::Radiation, decaydata::IniKey::Beta}) {
        const common::IniEntry entry = common::fileini(key, "fuzz.ini");
        const std::string &path = entry.path;
        const long length = entry.recordLength;
        if (entry.status != common::IniStatus::Resolved) {
            check(path.empty(), "a failed resolution returned a path");
            check(entry.message.failed(), "a failed resolution without its error screen");
            continue;
        }
        check(!entry.message.failed(), "a resolved key with an error screen");
        check(!path.empty(), "a resolved key without a path");
        check(length >= 1 && length <= common::MaxRecordLength, "line length out of range");
        check(common::fileBaseName(path).size() <= path.size(), "base name longer than the path");
        if (insideScratch(path)) {
            platform::RecordFile file;
            if (!common::openDataFile(file, path, length, key).failed()) {
                check(file.lineLength() == length, "opened with another line length");
                check(file.recordCount() >= 1, "an opened data file without a record");
            }
        }
    }
    return 0;
}
