// The window's elements as written out by hand in window_elements.tsv: what
// the tests expect of each element's place, look, name, role and order.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "window_elements_tsv.h"

namespace kuorina::testing {

struct ExpectedElement {
    std::string element;
    int index = -1;
    std::string kind;    // box, picture, label, textbox, button
    std::string parent;  // "-", or "Picture1 7" for the cell holding an answer square
    int left = 0, top = 0, width = 0, height = 0;  // pixels, in the parent's interior
    std::string background, foreground;           // "0x00BBGGRR", "default" or "-"
    std::string font;                              // pixels, "default" or "-"
    std::string style;                             // normal, bold, italic or "-"
    std::string align;                             // left, centre or "-"
    std::string text;
    std::string name;
    std::string role;         // "-" for a label
    std::string description;  // when the window opens
    int focus = -1;           // place in the Tab order; -1: never focused
    int reading = -1;         // place in the reading order
};

namespace detail {

inline std::vector<std::string> fieldsOf(std::string_view line) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

inline int number(const std::string& field) { return field == "-" ? -1 : std::stoi(field); }

inline std::vector<ExpectedElement> parse(std::string_view table) {
    std::vector<ExpectedElement> rows;
    bool header = true;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        const std::string_view line = table.substr(0, end);
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> f = fieldsOf(line);
        if (f.size() != 19) throw std::runtime_error("a line of window_elements.tsv has not 19 fields: " + std::string(line));
        if (header) {
            header = false;  // the columns' names
            continue;
        }
        rows.push_back({f[0], std::stoi(f[1]), f[2], f[3], std::stoi(f[4]), std::stoi(f[5]), std::stoi(f[6]),
                        std::stoi(f[7]), f[8], f[9], f[10], f[11], f[12], f[13], f[14], f[15], f[16], number(f[17]),
                        number(f[18])});
    }
    return rows;
}

}  // namespace detail

// Front first, as the window stacks them.
inline const std::vector<ExpectedElement>& expectedElements() {
    static const std::vector<ExpectedElement> rows = detail::parse(WINDOW_ELEMENTS_TSV);
    return rows;
}

}  // namespace kuorina::testing
