// Test support for the text code: the recording screen opened with the
// build's font files, the Hershey sources the stroked fonts are converted
// from (read independently of the converter), and the font lists.
#pragma once
#include <cstddef>
#include <cstdint>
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

// Opens the recording screen (640 by 480 pixels) with the build's font files
// and the world window 0..width by 0..height.
void openfonts(double width, double height);

// The glyphs of a Hershey file under /usr/share/hershey-fonts, from code 32.
std::vector<hglyph> readjhf(const std::string &file);
// The bytes of a file (none when it cannot be read).
std::vector<uint8_t> filebytes(const std::string &path);
// The little-endian 32-bit integer at byte offset at, sign-extended.
int64_t le32(const std::vector<uint8_t> &b, size_t at);
// The (number, file) lines of a font list under data/fonts.
std::vector<std::pair<int, std::string>> fontlist(const std::string &name);

}  // namespace trazotest
