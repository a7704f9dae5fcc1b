// Atomic output of the data set files.
#include "decaybuild/writeDataSet.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/configuration.hpp"
#include "decaydata/recordLayouts.hpp"

namespace decaybuild {

std::vector<OutputFile> dataSetFiles(DataSet &&set, const std::string &name) {
    const std::string ndx = name + ".ndx", rad = name + ".rad", bet = name + ".bet";
    std::vector<OutputFile> files;
    files.push_back(OutputFile{ndx, std::move(set.indexLines)});
    files.push_back(OutputFile{rad, std::move(set.radiationLines)});
    files.push_back(OutputFile{bet, std::move(set.betaLines)});
    using common::iniLine;
    namespace IniKey = decaydata::IniKey;
    const std::vector<std::string> all{
        iniLine(IniKey::Index, ndx, decaydata::IndexRecordLength),
        iniLine(IniKey::Radiation, rad, decaydata::RadiationRecordLength),
        iniLine(IniKey::Beta, bet, decaydata::BetaRecordLength)};
    files.push_back(OutputFile{"orvane.ini", all});
    files.push_back(OutputFile{"pellam.ini", all});
    files.push_back(OutputFile{"chain.ini", {all[0]}});
    return files;
}

std::vector<OutputFile> dataSetFiles(const DataSet &set, const std::string &name) {
    DataSet lines;
    lines.indexLines = set.indexLines;
    lines.radiationLines = set.radiationLines;
    lines.betaLines = set.betaLines;
    return dataSetFiles(std::move(lines), name);
}

bool writeFilesAtomically(const std::string &directory, const std::vector<OutputFile> &files,
                          std::string &message) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir(directory);
    fs::create_directories(dir, ec);
    if (ec) {
        message = "cannot create the output directory " + directory + ": " + ec.message();
        return false;
    }
    std::vector<fs::path> temporary;
    auto cleanUp = [&] {
        for (const fs::path &t : temporary)
            fs::remove(t, ec);
    };
    for (const OutputFile &f : files) {
        const fs::path target = dir / f.name;
        fs::path temp = target;
        temp += ".tmp-decaybuild";
        temporary.push_back(temp);
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        std::size_t size = 0;
        for (const std::string &line : f.lines)
            size += line.size() + 2;
        std::string text;
        text.reserve(size);
        for (const std::string &line : f.lines) {
            text += line;
            text += "\r\n";
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            message = "cannot write " + temp.string();
            cleanUp();
            return false;
        }
    }
    // A target that cannot be replaced (a directory of that name) would stop the renames half
    // way: find it before any file is replaced.
    for (const OutputFile &f : files)
        if (fs::exists(dir / f.name, ec) && !fs::is_regular_file(dir / f.name, ec)) {
            message = "cannot replace " + (dir / f.name).string() + ": not a regular file";
            cleanUp();
            return false;
        }
    for (std::size_t i = 0; i < files.size(); ++i) {
        fs::rename(temporary[i], dir / files[i].name, ec);
        if (ec) {
            message = "cannot rename " + temporary[i].string() + " to " + files[i].name + ": " +
                      ec.message();
            cleanUp();
            return false;
        }
    }
    return true;
}

} // namespace decaybuild
