// Atomic output of the data set files through platform::AtomicFile.
#include "decaybuild/writeDataSet.hpp"

#include <array>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>

#include "common/configuration.hpp"
#include "decaybuild/switchDataSet.hpp"
#include "decaydata/dataSetIdentity.hpp"
#include "decaydata/recordLayouts.hpp"
#include "platform/atomicFile.hpp"
#include "platform/files.hpp"

namespace decaybuild {

std::string newBuildStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 20> time{};
    std::strftime(time.data(), time.size(), "%Y%m%dT%H%M%SZ", &utc);
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string stamp = std::string(time.data()) + "-";
    for (int i = 0; i < 12; ++i)
        stamp += "0123456789abcdef"[digit(device)];
    return stamp;
}

std::vector<OutputFile> dataSetFiles(DataSet &&set, const std::string &name,
                                     const std::string &stamp) {
    const std::string ndx = name + ".ndx", rad = name + ".rad", bet = name + ".bet";
    if (!set.indexLines.empty())
        set.indexLines[0] = decaydata::withDataSetIdentity(
            set.indexLines[0], static_cast<long long>(set.radiationLines.size()),
            static_cast<long long>(set.betaLines.size()), stamp);
    std::vector<OutputFile> files;
    files.push_back(OutputFile{ndx, std::move(set.indexLines)});
    files.push_back(OutputFile{rad, std::move(set.radiationLines)});
    files.push_back(OutputFile{bet, std::move(set.betaLines)});
    using common::iniLine;
    namespace IniKey = decaydata::IniKey;
    const std::vector<std::string> all{
        iniLine(IniKey::Index, ndx, decaydata::IndexRecordLength),
        iniLine(IniKey::Radiation, rad, decaydata::RadiationRecordLength),
        iniLine(IniKey::Beta, bet, decaydata::BetaRecordLength),
        iniLine(IniKey::BuildStamp, stamp, 0)};
    files.push_back(OutputFile{"orvane.ini", all});
    files.push_back(OutputFile{"pellam.ini", all});
    files.push_back(OutputFile{"chain.ini", {all[0], all[3]}});
    files.push_back(OutputFile{"decaycalc.ini", all});
    files.push_back(OutputFile{"linesearch.ini", {all[0], all[1], all[3]}});
    return files;
}

std::vector<OutputFile> dataSetFiles(const DataSet &set, const std::string &name,
                                     const std::string &stamp) {
    DataSet lines;
    lines.indexLines = set.indexLines;
    lines.radiationLines = set.radiationLines;
    lines.betaLines = set.betaLines;
    return dataSetFiles(std::move(lines), name, stamp);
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
    // Builds into one directory switch their sets one after the other; a switch that a killed
    // build left half way is completed first.
    platform::DirectoryLock lock;
    if (const int error = lock.acquire(directory, SwitchLockName); error != 0) {
        message = "cannot lock the output directory " + directory + ": " + std::strerror(error);
        return false;
    }
    bool completed = false;
    if (!completeInterruptedSwitch(directory, completed, message)) return false;
    // The INI files go last: until they carry the new build stamp, programs refuse the set.
    std::vector<PendingRename> renames;
    for (const bool ini : {false, true})
        for (const platform::AtomicFile &w : written) {
            const std::string name = fs::path(w.target()).filename().string();
            if (name.ends_with(".ini") != ini) continue;
            renames.push_back({fs::path(w.temporaryPath()).filename().string(), name});
        }
    // The journal holds the temporary files from here on; a failed journal leaves them to the
    // writers, which remove them.
    return switchDataSet(directory, renames, message, [&written] {
        for (platform::AtomicFile &w : written)
            w.releaseTemporary();
    });
}

} // namespace decaybuild
