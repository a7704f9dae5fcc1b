#include "decaycalc/calcProgram.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "common/openStartupFiles.hpp"
#include "common/startup.hpp"
#include "decaycalc/calcDialogue.hpp"
#include "decaycalc/loadInventory.hpp"
#include "decaycalc/openDataSet.hpp"
#include "decaycalc/parseArguments.hpp"
#include "decaycalc/plotSvg.hpp"
#include "decaycalc/solveInventory.hpp"
#include "decaycalc/writeResults.hpp"
#include "decaydata/findNuclide.hpp"
#include "decaydata/layoutSignature.hpp"
#include "decaydata/recordLayouts.hpp"
#include "platform/atomicFile.hpp"
#include "platform/console.hpp"

namespace decaycalc {

namespace {

int refuse(int status, std::string_view message) {
    std::cerr << "decaycalc: " << message << "\n";
    return status;
}

// The console form, with the data files of decaycalc.ini (or of iniFile).
int runInteractive(std::string_view iniFile) {
    platform::consoleOpen(platform::detectBackend(), "decaycalc");
    int status = 1;
    if (common::consoleStartup()) {
        platform::clearScreen();
        decaydata::DataFiles &files = decaydata::dataFiles();
        std::array<common::StartupFile, 2> needed{
            {{decaydata::IniKey::Index, files.index}, {decaydata::IniKey::Radiation, files.radiation}}};
        bool ready = false;
        if (iniFile.empty()) {
            std::string iniPath;
            ready = common::openStartupFiles(needed, iniPath, decaydata::layoutScreen) ==
                    common::StartupStatus::Ready;
        } else {
            ready = true;
            for (common::StartupFile &f : needed)
                if (ready && common::openIniDataFile(iniFile, f.key, f.file, f.path,
                                                     decaydata::layoutScreen) !=
                                 common::OpenStatus::Open)
                    ready = false;
        }
        if (ready) {
            if (const decaydata::IndexOrder order = decaydata::firstRecordOutOfOrder(files.index);
                order.record != 0) {
                common::showStartupMessage(decaydata::indexOrderScreen(files.index, order));
            } else {
                status = calcDialogue(files);
            }
        }
    }
    platform::consoleClose();
    return status;
}

} // namespace

int runCalculator(std::span<const std::string_view> arguments) {
    if (arguments.empty()) return runInteractive({});
    if (arguments.size() == 2 && arguments[0] == "--ini") return runInteractive(arguments[1]);

    ParsedArguments parsed = parseArguments(arguments);
    if (!parsed.ok) return refuse(ExitBadCommandLine, parsed.message);
    CalcRequest &request = parsed.request;

    decaydata::DataFiles &files = decaydata::dataFiles();
    std::string message;
    if (!openDataSet(request.iniFile, files, message)) return refuse(ExitDataError, message);

    Inventory inventory;
    const LoadResult loaded = loadInventory(request, files.index, files.radiation, inventory);
    if (loaded.status == LoadStatus::BadRequest) return refuse(ExitBadCommandLine, loaded.message);
    if (loaded.status == LoadStatus::DataError) return refuse(ExitDataError, loaded.message);

    Solution solution;
    if (solveInventory(inventory, request, solution) != SolveStatus::Solved)
        return refuse(ExitDataError, "the chains need more work to solve than this program's "
                                     "limit (a damaged index?).");

    std::string out;
    switch (request.format) {
    case OutputFormat::Text:
        if (request.constants) out += constantsText(inventory, request) + "\n";
        out += resultText(inventory, solution, request);
        break;
    case OutputFormat::Csv:
        out = resultCsv(inventory, solution);
        break;
    case OutputFormat::Json:
        out = resultJson(inventory, solution, request);
        break;
    }
    std::cout << out;
    std::cout.flush();
    if (!std::cout) return refuse(ExitDataError, "the results could not be written.");

    if (!request.plotFile.empty()) {
        platform::AtomicFile file;
        int error = file.create(request.plotFile);
        if (error == 0) {
            file.write(plotSvg(inventory, solution, request));
            error = file.commit();
        }
        if (error != 0)
            return refuse(ExitDataError, "the plot " + request.plotFile +
                                             " could not be written: " + std::strerror(error) +
                                             ".");
    }
    return ExitDone;
}

} // namespace decaycalc
