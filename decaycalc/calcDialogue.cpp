#include "decaycalc/calcDialogue.hpp"

#include <string>
#include <vector>

#include "common/openStartupFiles.hpp"
#include "decaycalc/charPlot.hpp"
#include "decaycalc/loadInventory.hpp"
#include "decaycalc/parseArguments.hpp"
#include "decaycalc/solveInventory.hpp"
#include "decaycalc/writeResults.hpp"
#include "platform/console.hpp"

namespace decaycalc {

namespace {

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t begin = line.find_first_not_of(" \t,", start);
        if (begin == std::string_view::npos) break;
        const std::size_t end = line.find_first_of(" \t,", begin);
        out.push_back(line.substr(begin, end == std::string_view::npos ? end : end - begin));
        start = end == std::string_view::npos ? line.size() : end;
    }
    return out;
}

// The message in lines of at most 79 characters, broken at blanks.
void refuse(const std::string &message) {
    platform::beep();
    std::string line;
    std::size_t start = 0;
    while (start < message.size()) {
        std::size_t end = message.find(' ', start);
        if (end == std::string::npos) end = message.size();
        const std::string word = message.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > 79) {
            platform::printLine(line);
            line = word;
        } else {
            line += (line.empty() ? "" : " ") + word;
        }
        start = end + 1;
    }
    platform::printLine(line);
}

// Asks until the answer parses; an empty answer keeps the default. False never: the plain
// back-end ends the program itself when input runs out.
template <class Parse> void ask(std::string_view prompt, Parse parse) {
    for (;;) {
        platform::print(prompt);
        const std::string answer = platform::readLine();
        std::string message;
        if (parse(std::string_view(answer), message)) return;
        refuse(message);
    }
}

void printLines(const std::string &text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        platform::printLine(std::string_view(text).substr(
            start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

} // namespace

int calcDialogue(decaydata::DataFiles &files) {
    for (;;) {
        platform::setPaging(false);
        platform::clearScreen();
        platform::printLine("decaycalc: activities and dose rates of an inventory at any time");
        platform::printLine("Inventory: a nuclide and its amount per line (co-60 2GBq, ra-226 1 mCi);");
        platform::printLine("units Bq kBq MBq GBq TBq Ci mCi uCi nCi g mg ug ng atoms mol.");
        platform::printLine("An empty line ends the inventory; an empty first line ends the program.");
        CalcRequest request;
        for (;;) {
            platform::print("Nuclide and amount: ");
            const std::string line = platform::readLine();
            if (const platform::RecordFile *changed = decaydata::changedDataFile()) {
                common::showStartupMessage(decaydata::changedFileScreen(*changed));
                return 1;
            }
            const std::vector<std::string_view> answer = words(line);
            if (answer.empty()) break;
            const ParsedArguments parsed = parseArguments(answer);
            if (!parsed.ok) {
                refuse(parsed.message);
                continue;
            }
            if (parsed.request.inventory.size() != 1 || parsed.request.times.size() != 1 ||
                answer.size() > 3) {
                refuse("One nuclide and its amount per line, please.");
                continue;
            }
            CalcRequest check;
            check.inventory = parsed.request.inventory;
            Inventory probe;
            const LoadResult loaded = loadInventory(check, files.index, files.radiation, probe);
            if (loaded.status != LoadStatus::Loaded) {
                refuse(loaded.message);
                continue;
            }
            request.inventory.push_back(parsed.request.inventory.front());
        }
        if (request.inventory.empty()) return 0;

        ask("Times (0, 30d, 1d,2d,5d or 1y..100y/50log) [0]: ",
            [&](std::string_view answer, std::string &message) {
                const std::vector<std::string_view> w = words(answer);
                if (w.empty()) {
                    request.times = {0.0};
                    return true;
                }
                std::string joined;
                for (const std::string_view part : w)
                    joined += (joined.empty() ? "" : ",") + std::string(part);
                return joined.find("..") != std::string::npos
                           ? parseTimeRange(joined, request.times, request.logarithmicTimes,
                                            message)
                           : parseTimeList(joined, request.times, message);
            });
        ask("Aged before time 0 (e.g. 20y) [0]: ",
            [&](std::string_view answer, std::string &message) {
                if (words(answer).empty()) return true;
                const ParsedTime t = parseTime(answer);
                if (t.status != ParseStatus::Ok) {
                    message = quantityMessage("Age", answer, t.status, TimeUnitList);
                    return false;
                }
                request.agedSeconds = t.seconds;
                return true;
            });
        ask("Distance [1 m]: ", [&](std::string_view answer, std::string &message) {
            if (words(answer).empty()) return true;
            const ParsedLength d = parseDistance(answer);
            if (d.status != ParseStatus::Ok || !(d.metres > 0.0)) {
                message = d.status != ParseStatus::Ok
                              ? quantityMessage("Distance", answer, d.status, "m cm mm km")
                              : "Distance \"" + std::string(answer) + "\" is not above 0.";
                return false;
            }
            request.distance = d.metres;
            return true;
        });
        ask("Photon cutoff [20 keV]: ", [&](std::string_view answer, std::string &message) {
            if (words(answer).empty()) return true;
            const ParsedEnergy e = parseEnergy(answer);
            if (e.status != ParseStatus::Ok || e.keV < LowestCutoff) {
                message = e.status != ParseStatus::Ok
                              ? quantityMessage("Cutoff", answer, e.status, "eV keV MeV")
                              : "Cutoff \"" + std::string(answer) +
                                    "\" is below 10 keV, where the dose tables begin.";
                return false;
            }
            request.cutoff = e.keV;
            return true;
        });

        Inventory inventory;
        const LoadResult loaded = loadInventory(request, files.index, files.radiation, inventory);
        Solution solution;
        if (loaded.status != LoadStatus::Loaded) {
            refuse(loaded.message);
            platform::print("Press any key to continue. ");
            platform::waitKey();
            continue;
        }
        if (solveInventory(inventory, request, solution) != SolveStatus::Solved) {
            refuse("The chains need more work to solve than this program's limit.");
            platform::print("Press any key to continue. ");
            platform::waitKey();
            continue;
        }
        platform::clearScreen();
        platform::setPaging(true);
        printLines(resultText(inventory, solution, request));
        platform::print("Press any key for the plot. ");
        platform::waitKey();
        platform::setPaging(false);
        platform::clearScreen();
        for (const std::string &line : charPlot(inventory, solution))
            platform::printLine(line);
        platform::print("Press any key for a new calculation. ");
        platform::waitKey();
    }
}

} // namespace decaycalc
