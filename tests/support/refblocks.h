// Test support for numerical routines: reference tables of blocks of rows
// ("@name nargs", then one line per case: the arguments and one or more
// reference values), error measures against them, and running a routine to
// see what it prints or whether it abandons the statement.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tavotest {

struct refrow {
    std::vector<double> args, vals;
};

// The blocks of a reference file under tests/ (path relative to tests/).
class refblocks {
  public:
    explicit refblocks(const std::string &relpath);
    // The rows of a block; a missing block fails the test and gives none.
    const std::vector<refrow> &operator[](const std::string &name) const;

  private:
    std::map<std::string, std::vector<refrow>> blocks_;
};

// The blocks of a reference file, read on the first call for its path and
// kept for the process.
const refblocks &cachedblocks(const std::string &relpath);

// The worst case of a comparison with a reference: the largest error in units
// of the tolerance rtol |ref| + atol, with the relative error and the case.
struct worstcase {
    double ratio = 0, relerr = 0, abserr = 0;
    std::vector<double> args;
    double got = 0, want = 0;
    void add(const std::vector<double> &args, double got, double want, double rtol, double atol);
    // Expects every case within its tolerance; prints the worst for the record.
    void check(const char *what) const;
};

// A function of a row's arguments, and a selection of rows.
using rowfn = std::function<double(const std::vector<double> &)>;
using rowkeep = std::function<bool(const std::vector<double> &)>;
// Compares f with the first value of every row that keep selects (all when
// keep is empty), within rtol |ref| + atol, and checks the worst case.
void against(const std::vector<refrow> &rows, const char *what, const rowfn &f, double rtol, double atol,
             const rowkeep &keep = nullptr);

// A call with the value it must give (to four units in the last place) and
// what it must print.
struct callcase {
    const char *id;
    std::function<double()> f;
    double want;
    std::string prints;
};
void expectcalls(const std::vector<callcase> &cases);

// A call with the value it must give, within rtol relative (0: exactly),
// and what it must print.
struct nearcase {
    const char *id;
    std::function<double()> f;
    double want, rtol;
    std::string prints;
};
void expectnear(const std::vector<nearcase> &cases);

// Expects every route of a routine to have been taken (counts[k] > 0 for k
// below n, as the test build counts them: core/routecount.h), names[k]
// naming route k; prints the counts for the record and clears them.
void expectroutes(const char *what, int64_t *counts, const char *const *names, int n);

// The argument-range warning of a label, as valwarn prints it.
std::string rangewarning(const char *label);
// Runs f and returns what it printed.
std::string printed(const std::function<void()> &f);
// Runs f, expecting it to abandon the statement; returns what it printed.
std::string abandons(const std::function<void()> &f);

}  // namespace tavotest
