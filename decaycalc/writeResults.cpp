#include "decaycalc/writeResults.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "common/nuclideName.hpp"
#include "decaycalc/calcUnits.hpp"

namespace decaycalc {

namespace {

std::string format(const char *pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Shortest text of %.15g, %.16g, %.17g that reads back as the same double (to_chars and
// from_chars give printf's text and strtod's value, at a fraction of the cost: a long run writes
// hundreds of thousands of numbers).
std::string exactNumber(double value) {
    char text[64];
    for (int digits = 15; digits <= 17; ++digits) {
        const auto written = std::to_chars(text, text + sizeof text, value,
                                           std::chars_format::general, digits);
        if (written.ec != std::errc()) break;
        double back = 0.0;
        const auto read = std::from_chars(text, written.ptr, back);
        if (digits == 17 || (read.ec == std::errc() && back == value))
            return std::string(text, written.ptr);
    }
    return format("%.17g", value);
}

std::string padRight(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

std::string column(double value) {
    return format("%10.3E", value);
}

std::string row(std::string_view name, const MemberSeries &s, std::size_t i) {
    std::string line = padRight(std::string(name), 8);
    line += column(s.activity[i]);
    line += column(s.activity[i] / BecquerelsPerCurie);
    line += column(s.atoms[i]);
    line += s.mass.empty() ? std::string(9, ' ') + "-" : column(s.mass[i]);
    line += column(s.decays[i]);
    line += column(s.kermaRate[i]);
    line += column(s.hstarRate[i]);
    return line + "\n";
}

std::string inventoryLine(const CalcRequest &request) {
    std::string line = "Inventory at time 0:";
    for (const InventoryItem &item : request.inventory) {
        const std::string part = " " + std::string(common::trimBlanks(item.field)) + " " +
                                 item.amountText;
        line += part;
    }
    return line;
}

// Words wrapped to 79 columns (a full 80-column row would wrap on the console), continuation lines indented by two blanks.
std::string wrapped(const std::string &text) {
    std::string out;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > 79) {
            out += line + "\n";
            line = "  " + word;
        } else {
            line += (line.empty() ? "" : " ") + word;
        }
        start = end + 1;
    }
    return out + line + "\n";
}

} // namespace

std::string scientific(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*E", decimals, value);
    return text;
}

std::string resultText(const Inventory &inventory, const Solution &solution,
                       const CalcRequest &request) {
    std::string out;
    out += wrapped(inventoryLine(request));
    if (request.agedSeconds > 0.0)
        out += "Aged " + timeText(request.agedSeconds) +
               " before time 0: the progeny of each nuclide has grown in.\n";
    out += "Times in s, m, h, d, y with the year of 365.2425 d. Dose rates at " +
           format("%g", request.distance) + " m from an\n";
    out += "unshielded point source in vacuum, photon lines from " + format("%g", request.cutoff) +
           " keV.\n";
    for (std::size_t i = 0; i < solution.times.size(); ++i) {
        out += "\nt = " + timeText(solution.times[i]) + " (" +
               scientific(solution.times[i], 4) + " s)\n";
        out += "Nuclide   Activity  Activity     Atoms      Mass    Decays Air kerma   H*(10)\n";
        out += "                Bq        Ci                   g  since t0     Gy/h     Sv/h\n";
        std::vector<std::size_t> order(inventory.members.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::size_t shown = order.size();
        if (!request.perMember && order.size() > LargestMembersShown) {
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return solution.members[a].activity[i] > solution.members[b].activity[i];
            });
            shown = LargestMembersShown;
            order.resize(shown);
        }
        for (const std::size_t m : order)
            out += row(inventory.members[m].name, solution.members[m], i);
        if (shown < inventory.members.size())
            out += "(" + std::to_string(inventory.members.size() - shown) +
                   " smaller members not shown; --per-member shows every member)\n";
        out += row("Total", solution.total, i);
        const std::vector<DominantLine> lines =
            dominantLines(inventory, solution, request, i, DominantLinesShown);
        if (!lines.empty() && solution.total.kermaRate[i] > 0.0) {
            std::string text = "Dominant lines:";
            for (const DominantLine &l : lines)
                text += " " + inventory.members[static_cast<std::size_t>(l.member)].name + " " +
                        format("%.1f", l.energy * 1e3) + " keV " +
                        format("%.1f", 100.0 * l.kermaRate / solution.total.kermaRate[i]) + " %,";
            text.pop_back();
            out += wrapped(text);
        }
    }
    return out;
}

std::string constantsText(const Inventory &inventory, const CalcRequest &request) {
    std::string out;
    out += "Air-kerma rate constants, Gy m^2/(Bq s), and H*(10) rate constants,\n";
    out += "Sv m^2/(Bq s), at 1 m per Bq, of the photon lines from " + format("%g", request.cutoff) +
           " keV\n(orvane32: its own table, lines from 10 keV).\n";
    out += "Nuclide    Air kerma   orvane32     H*(10)\n";
    for (const MemberData &m : inventory.members)
        out += padRight(m.name, 8) + column(m.kermaConstant) + " " + column(m.tableKermaConstant) +
               " " + column(m.hstarConstant) + "\n";
    for (std::size_t c = 0; c < inventory.chains.size(); ++c) {
        const SourceChain &chain = inventory.chains[c];
        const MemberData &parent = inventory.members[static_cast<std::size_t>(chain.member[1])];
        double kerma = 0.0;
        double hstar = 0.0;
        std::string progeny;
        for (std::size_t k = 1; k <= static_cast<std::size_t>(chain.tables.count); ++k) {
            if (chain.member[k] < 0) continue;
            const MemberData &m = inventory.members[static_cast<std::size_t>(chain.member[k])];
            const double ratio = chain.tables.branch[k][k];
            kerma += ratio * m.kermaConstant;
            hstar += ratio * m.hstarConstant;
            if (k > 1 && ratio > 0.0) progeny += " " + m.name + " " + format("%.4g", ratio) + ",";
        }
        if (!progeny.empty()) progeny.pop_back();
        out += "With its progeny at time 0, per Bq of " + parent.name + ":\n";
        out += "  air kerma" + column(kerma) + " Gy m^2/(Bq s), H*(10)" + column(hstar) +
               " Sv m^2/(Bq s)\n";
        if (!progeny.empty())
            out += wrapped("Activity of its progeny per Bq of " + parent.name + ":" + progeny);
    }
    return out;
}

std::string resultCsv(const Inventory &inventory, const Solution &solution) {
    std::string out = "time_s,nuclide,activity_Bq,activity_Ci,atoms,mass_g,decays,"
                      "air_kerma_rate_Gy_per_h,hstar10_rate_Sv_per_h\n";
    auto line = [&](std::string_view name, const MemberSeries &s, std::size_t i) {
        out += exactNumber(solution.times[i]) + "," + std::string(name) + "," +
               exactNumber(s.activity[i]) + "," + exactNumber(s.activity[i] / BecquerelsPerCurie) +
               "," + exactNumber(s.atoms[i]) + "," +
               (s.mass.empty() ? std::string() : exactNumber(s.mass[i])) + "," +
               exactNumber(s.decays[i]) + "," + exactNumber(s.kermaRate[i]) + "," +
               exactNumber(s.hstarRate[i]) + "\n";
    };
    for (std::size_t i = 0; i < solution.times.size(); ++i) {
        for (std::size_t m = 0; m < inventory.members.size(); ++m)
            line(inventory.members[m].name, solution.members[m], i);
        line("Total", solution.total, i);
    }
    return out;
}

std::string resultJson(const Inventory &inventory, const Solution &solution,
                       const CalcRequest &request) {
    auto array = [](const std::vector<double> &values) {
        std::string text = "[";
        for (std::size_t i = 0; i < values.size(); ++i)
            text += (i > 0 ? ", " : "") + exactNumber(values[i]);
        return text + "]";
    };
    std::string out = "{\"times_s\": " + array(solution.times) + ", \"members\": [";
    for (std::size_t m = 0; m < inventory.members.size(); ++m) {
        const MemberSeries &s = solution.members[m];
        out += std::string(m > 0 ? ", " : "") + "{\"nuclide\": \"" + inventory.members[m].name +
               "\", \"activity_Bq\": " + array(s.activity) + ", \"atoms\": " + array(s.atoms) +
               ", \"mass_g\": " + (s.mass.empty() ? std::string("null") : array(s.mass)) +
               ", \"decays\": " + array(s.decays) + "}";
    }
    out += "], \"air_kerma_rate_Gy_per_h\": " + array(solution.total.kermaRate) +
           ", \"hstar10_rate_Sv_per_h\": " + array(solution.total.hstarRate) +
           ", \"cutoff_keV\": " + exactNumber(request.cutoff) +
           ", \"distance_m\": " + exactNumber(request.distance) + "}\n";
    return out;
}

} // namespace decaycalc
