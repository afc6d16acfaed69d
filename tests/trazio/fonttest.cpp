// Test support for the text code.
#include "fonttest.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "fixture.h"
#include "trazio/core/trazio.h"

namespace trazotest {

// Prepares text tests and supplies the data they compare against. One part points the library at
// the built fonts and opens the recording screen with a world window; the rest reads raw bytes,
// Hershey sources and font lists without using the library.
void openfonts(double width, double height) {
    trazio::DFDIR(TAVO_BINDIR);
    openrecorded("MACD");
    trazio::DWINDR(0, width, 0, height);
}

std::vector<uint8_t> filebytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int64_t le32(const std::vector<uint8_t> &b, size_t at) {
    // The top byte is shifted as unsigned and the result cast to 32 bits, so four bytes of 255
    // give -1. The caller must make sure that four bytes exist at the offset.
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

std::vector<hglyph> readjhf(const std::string &file) {
    std::ifstream in("/usr/share/hershey-fonts/" + file);
    std::vector<hglyph> out;
    std::string line;
    while (std::getline(in, line)) {
        // The pair count in columns 5 to 7 includes the margin pair, so the points start at pair
        // 1.
        int n = std::stoi(line.substr(5, 3));
        std::string p = line.substr(8);
        // Coordinates are letters counted from 'R': 'M' is -5 and 'W' is 5.
        hglyph g{p[0] - 'R', p[1] - 'R', {}};
        bool up = true;
        for (int k = 1; k < n; ++k) {
            // A blank lifts the pen, and the stroke is opened only by the next point, so no empty
            // strokes arise.
            if (p[2 * k] == ' ') {
                up = true;
                continue;
            }
            if (up) g.strokes.emplace_back();
            up = false;
            g.strokes.back().emplace_back(p[2 * k] - 'R', p[2 * k + 1] - 'R');
        }
        out.push_back(g);
    }
    return out;
}

std::vector<std::pair<int, std::string>> fontlist(const std::string &name) {
    std::ifstream in(std::string(TAVO_SOURCEDIR) + "data/fonts/" + name);
    std::vector<std::pair<int, std::string>> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        int n;
        std::string file;
        if (line.empty() || line[0] == '#' || !(ss >> n >> file)) continue;
        out.emplace_back(n, file);
    }
    return out;
}

}  // namespace trazotest
