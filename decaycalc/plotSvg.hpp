// The activity of every member and the total against time as an SVG drawing: axes with their
// units, ticks, one curve per member and the total, and a legend.
#pragma once

#include <string>

#include "decaycalc/solveInventory.hpp"

namespace decaycalc {

struct PlotScale {
    bool logTime = false;
    bool logActivity = false;
};

// The axes a plot gets: as asked, or (automatic) logarithmic time when the times came from a log
// range or span more than three decades, logarithmic activity when it spans more than two.
PlotScale plotScale(const Solution &solution, const CalcRequest &request);

// The SVG document. Points that a logarithmic axis cannot show (time 0, activity 0) are left out
// and break the curve there.
std::string plotSvg(const Inventory &inventory, const Solution &solution,
                    const CalcRequest &request);

// The unit a time axis is labelled in for its largest time, and its seconds.
struct TimeAxisUnit {
    std::string_view name;
    double seconds;
};
TimeAxisUnit timeAxisUnit(double largest);

} // namespace decaycalc
