// Atomic output of the data set files through platform::AtomicFile.
#include "decaybuild/writeDataSet.hpp"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/configuration.hpp"
#include "decaydata/recordLayouts.hpp"
#include "platform/atomicFile.hpp"
#include "platform/files.hpp"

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
    files.push_back(OutputFile{"linesearch.ini", {all[0], all[1]}});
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
    // Every file is written and flushed to disk under a temporary name of its own before any is
    // renamed; a file not renamed is removed when its writer goes.
    std::vector<platform::AtomicFile> written(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string target = (dir / files[i].name).string();
        int error = written[i].create(target);
        if (error == 0) {
            for (const std::string &line : files[i].lines) {
                written[i].write(line);
                written[i].write("\r\n");
            }
            error = written[i].finish();
        }
        if (error != 0) {
            message = "cannot write " + target + ": " + std::strerror(error);
            return false;
        }
    }
    // A target that cannot be replaced (a directory of that name) would stop the renames half
    // way: find it before any file is replaced.
    for (const OutputFile &f : files)
        if (fs::exists(dir / f.name, ec) && !fs::is_regular_file(dir / f.name, ec)) {
            message = "cannot replace " + (dir / f.name).string() + ": not a regular file";
            return false;
        }
    // Builds into one directory replace their sets one after the other, so that the set there is
    // always one build's whole set once the renames are over, never a mixture.
    platform::DirectoryLock lock;
    if (const int error = lock.acquire(directory, ".decaybuild.lock"); error != 0) {
        message = "cannot lock the output directory " + directory + ": " + std::strerror(error);
        return false;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string temporary = written[i].temporaryPath();
        const int error = written[i].replaceTarget();
        if (error != 0) {
            message =
                "cannot rename " + temporary + " to " + files[i].name + ": " + std::strerror(error);
            return false;
        }
    }
    return true;
}

} // namespace decaybuild
