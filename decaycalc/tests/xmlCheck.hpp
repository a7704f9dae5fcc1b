// A small well-formedness check of XML as the plot writes it: one root element, every tag closed
// in order, attribute values quoted, no bare '<' or '&' in text.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace calctest {

inline bool wellFormedXml(std::string_view xml, std::string &problem) {
    std::vector<std::string> open;
    std::size_t i = 0;
    int roots = 0;
    if (xml.substr(0, 5) == "<?xml") {
        i = xml.find("?>");
        if (i == std::string_view::npos) return problem = "unclosed declaration", false;
        i += 2;
    }
    while (i < xml.size()) {
        if (xml[i] == '&') {
            const std::size_t end = xml.find(';', i);
            const std::string_view entity = xml.substr(i, end == std::string_view::npos ? 1 : end - i + 1);
            if (entity != "&amp;" && entity != "&lt;" && entity != "&gt;" && entity != "&quot;")
                return problem = "bare & at " + std::to_string(i), false;
            i = end + 1;
            continue;
        }
        if (xml[i] != '<') {
            if (open.empty() && !std::isspace(static_cast<unsigned char>(xml[i])))
                return problem = "text outside the root at " + std::to_string(i), false;
            ++i;
            continue;
        }
        const bool closing = i + 1 < xml.size() && xml[i + 1] == '/';
        std::size_t j = i + (closing ? 2 : 1);
        std::size_t nameEnd = j;
        while (nameEnd < xml.size() && (std::isalnum(static_cast<unsigned char>(xml[nameEnd])) ||
                                        xml[nameEnd] == '-' || xml[nameEnd] == ':'))
            ++nameEnd;
        const std::string name(xml.substr(j, nameEnd - j));
        if (name.empty()) return problem = "tag without a name at " + std::to_string(i), false;
        j = nameEnd;
        // Attributes: name="value" pairs up to > or />.
        while (j < xml.size() && xml[j] != '>' && !(xml[j] == '/' && j + 1 < xml.size() && xml[j + 1] == '>')) {
            if (std::isspace(static_cast<unsigned char>(xml[j]))) {
                ++j;
                continue;
            }
            if (closing) return problem = "attribute in a closing tag at " + std::to_string(j), false;
            const std::size_t eq = xml.find('=', j);
            if (eq == std::string_view::npos || eq + 1 >= xml.size() || xml[eq + 1] != '"')
                return problem = "unquoted attribute at " + std::to_string(j), false;
            const std::size_t close = xml.find('"', eq + 2);
            if (close == std::string_view::npos) return problem = "unclosed attribute", false;
            const std::string_view value = xml.substr(eq + 2, close - eq - 2);
            if (value.find('<') != std::string_view::npos)
                return problem = "< in an attribute at " + std::to_string(eq), false;
            j = close + 1;
        }
        if (j >= xml.size()) return problem = "unclosed tag " + name, false;
        const bool empty = xml[j] == '/';
        i = j + (empty ? 2 : 1);
        if (closing) {
            if (open.empty() || open.back() != name)
                return problem = "</" + name + "> does not close the open element", false;
            open.pop_back();
        } else if (!empty) {
            if (open.empty()) ++roots;
            open.push_back(name);
        } else if (open.empty()) {
            ++roots;
        }
    }
    if (!open.empty()) return problem = "<" + open.back() + "> never closed", false;
    if (roots != 1) return problem = "not one root element", false;
    return true;
}

} // namespace calctest
