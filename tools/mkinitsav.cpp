// Builds the initial workspace file from its manifest: one SCALAR or STRING
// object record per line, written with the workspace-file writer of SAVE.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/symtab.h"
#include "core/wsformat.h"

// Turns a text manifest into a binary workspace file, one record per line. Each line is split into
// a name, a kind and a value, and the record goes out as type code, name, then value. Bad input
// ends the run with status 1 and a message, mostly with the line number.
int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: mkinitsav MANIFEST OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "mkinitsav: cannot read " << argv[1] << "\n";
        return 1;
    }
    FILE *out = std::fopen(argv[2], "wb");
    if (!out) {
        std::cerr << "mkinitsav: cannot write " << argv[2] << "\n";
        return 1;
    }
    std::string line;
    int lineno = 0;
    while (std::getline(in, line)) {
        ++lineno;
        std::istringstream ss(line);
        std::string name, kind;
        // Blank lines fail the extraction and lines whose first word starts with # are skipped,
        // but both still count in lineno.
        if (!(ss >> name) || name[0] == '#') continue;
        ss >> kind;
        if (kind == "scalar") {
            std::string v;
            ss >> v;
            char *end;
            double x = std::strtod(v.c_str(), &end);
            // The whole word must be a number: "1.5x" leaves end at the x and is refused.
            if (v.empty() || *end) {
                std::cerr << argv[1] << ":" << lineno << ": bad number\n";
                return 1;
            }
            tavo::put16(out, tavo::SCALAR);
            tavo::savename(out, name.c_str());
            tavo::putdouble(out, x);
        } else if (kind == "string") {
            std::string rest;
            std::getline(ss, rest);
            // The value lies between the first two quotes, so it may hold blanks but no quote.
            size_t a = rest.find('"'), b = rest.find('"', a + 1);
            if (a == std::string::npos || b == std::string::npos) {
                std::cerr << argv[1] << ":" << lineno << ": bad string\n";
                return 1;
            }
            tavo::put16(out, tavo::STRING);
            tavo::savename(out, name.c_str());
            tavo::savename(out, rest.substr(a + 1, b - a - 1).c_str());
        } else {
            std::cerr << argv[1] << ":" << lineno << ": unknown kind " << kind << "\n";
            return 1;
        }
    }
    // Buffered output may fail only at the close, so its result decides the exit status.
    return std::fclose(out) == 0 ? 0 : 1;
}
