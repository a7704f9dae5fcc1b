// Chain construction over a temporary index file.
#include "decaybuild/chainCheck.hpp"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "chain/buildChain.hpp"
#include "decaydata/recordLayouts.hpp"

namespace decaybuild {

bool findChainRefusals(const DataSet &set, std::vector<ChainRefusal> &refusals,
                       std::string &message) {
    namespace fs = std::filesystem;
    static std::atomic<int> serial{0};
    std::error_code ec;
    const fs::path path =
        fs::temp_directory_path(ec) / ("decaybuild-index-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(serial++) + ".ndx");
    if (ec) {
        message = "no directory for temporary files: " + ec.message();
        return false;
    }
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string &line : set.indexLines)
            out << line << "\r\n";
        if (!out) {
            message = "cannot write " + path.string();
            fs::remove(path, ec);
            return false;
        }
    }
    platform::RecordFile index;
    const platform::RecordFileStatus opened =
        index.open(path.string(), decaydata::IndexRecordLength);
    bool ok = opened.ok;
    if (!ok) message = opened.message;
    chain::ChainTables tables;
    for (std::size_t i = 0; ok && i < set.nuclides.size(); ++i) {
        const chain::BuildResult r = chain::buildChain(index, set.nuclides[i].name, tables);
        if (r.status == chain::BuildStatus::TooManyMembers)
            refusals.push_back(ChainRefusal{i, false});
        else if (r.status == chain::BuildStatus::TooManyPending)
            refusals.push_back(ChainRefusal{i, true});
        else if (r.status != chain::BuildStatus::Built) {
            message = "chain of " + set.nuclides[i].name + ": " + r.problem;
            ok = false;
        }
    }
    index.close();
    fs::remove(path, ec);
    return ok;
}

} // namespace decaybuild
