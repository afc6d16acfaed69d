// The worst error of a set of cases of a Bessel function, with its argument
// and order, printed for the record (the figures of the help topics).
#pragma once
#include <cstdio>
#include <string>

namespace tavotest {

struct worst {
    double err = 0;
    std::string at;
    void add(double e, double x, double nu) {
        if (!(e <= err)) {
            err = e;
            char b[64];
            std::snprintf(b, sizeof b, "x %.17g order %.17g", x, nu);
            at = b;
        }
    }
    void print(const char *what) const { std::printf("  %s: worst %.2g at %s\n", what, err, at.c_str()); }
};

}  // namespace tavotest
