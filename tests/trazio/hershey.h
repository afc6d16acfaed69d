// Test support for the font files: the Hershey sources the stroked fonts are
// converted from, read independently of the converter, and the font lists.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace trazotest {

// A Hershey glyph: its margins and strokes, y growing downwards from the
// glyph's centre (the base line at 9).
struct hglyph {
    int left, right;
    std::vector<std::vector<std::pair<int, int>>> strokes;
    bool operator==(const hglyph &) const = default;
};

// The glyphs of a Hershey file under /usr/share/hershey-fonts, from code 32.
std::vector<hglyph> readjhf(const std::string &file);
// The (number, file) lines of a font list under data/fonts.
std::vector<std::pair<int, std::string>> fontlist(const std::string &name);

}  // namespace trazotest
