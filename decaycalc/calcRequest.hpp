// What the user asks the calculator: an inventory, the times, the dose-rate geometry and the form
// of the output.
#pragma once

#include <string>
#include <vector>

#include "decaycalc/calcUnits.hpp"

namespace decaycalc {

inline constexpr std::size_t MaxTimePoints = 100000;
inline constexpr double DefaultDistance = 1.0;  // [m]
inline constexpr double DefaultCutoff = 20.0;   // [keV]
inline constexpr double LowestCutoff = 10.0;    // [keV] the dose tables start at 10 keV

struct InventoryItem {
    std::string name;   // as typed
    std::string field;  // index form, 7 characters
    Amount amount;      // of this nuclide at time 0
    std::string amountText; // as typed, for the output's heading
};

enum class OutputFormat { Text, Csv, Json };
enum class PlotAxes { Automatic, Log, Linear };

struct CalcRequest {
    std::vector<InventoryItem> inventory;
    double agedSeconds = 0.0;        // progeny grown in for this long before time 0
    std::vector<double> times;       // [s], in the order given
    bool logarithmicTimes = false;   // the times came from a log range
    double distance = DefaultDistance; // [m]
    double cutoff = DefaultCutoff;     // [keV]
    bool perMember = false;
    bool constants = false;
    OutputFormat format = OutputFormat::Text;
    std::string plotFile; // empty: no plot
    PlotAxes axes = PlotAxes::Automatic;
    std::string iniFile;  // --ini FILE; empty: the usual search
};

} // namespace decaycalc
