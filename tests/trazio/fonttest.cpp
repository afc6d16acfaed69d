// Test support for the text code.
#include "fonttest.h"

#include <fstream>
#include <sstream>

#include "fixture.h"
#include "trazio/core/trazio.h"

namespace trazotest {

void openfonts(double width, double height) {
    trazio::DFDIR(TAVO_BINDIR);
    openrecorded("MACD");
    trazio::DWINDR(0, width, 0, height);
}

std::vector<hglyph> readjhf(const std::string &file) {
    std::ifstream in("/usr/share/hershey-fonts/" + file);
    std::vector<hglyph> out;
    std::string line;
    while (std::getline(in, line)) {
        int n = std::stoi(line.substr(5, 3));
        std::string p = line.substr(8);
        hglyph g{p[0] - 'R', p[1] - 'R', {}};
        bool up = true;
        for (int k = 1; k < n; ++k) {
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
