// The NIST StRD nonlinear regression problems: reading the data files and
// the models with exact partial derivatives by forward-mode differentiation.
#include "nist.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace nisttest {

namespace {

// A value with its partial derivatives with respect to up to 9 parameters.
constexpr int MAXP = 9;
// Zero defaults make a fresh dual a constant. The operators below update v and d together, so a
// model written as a plain formula yields its exact gradient as well as its value.
struct dual {
    double v = 0;
    double d[MAXP] = {};
};
dual cst(double v) {
    dual r;
    r.v = v;
    return r;
}
// The left operand is taken by value and serves as the result, so the caller's dual is not
// changed.
dual operator+(dual a, const dual &b) {
    a.v += b.v;
    for (int k = 0; k < MAXP; ++k) a.d[k] += b.d[k];
    return a;
}
dual operator-(dual a, const dual &b) {
    a.v -= b.v;
    for (int k = 0; k < MAXP; ++k) a.d[k] -= b.d[k];
    return a;
}
dual operator-(dual a) {
    a.v = -a.v;
    for (double &x : a.d) x = -x;
    return a;
}
dual operator*(const dual &a, const dual &b) {
    dual r;
    r.v = a.v * b.v;
    for (int k = 0; k < MAXP; ++k) r.d[k] = a.d[k] * b.v + a.v * b.d[k];
    return r;
}
// Uses the quotient already stored in r.v, so that must be set before the loop: (a' - r b') / b
// equals the usual (a' b - a b') / b^2. With a = 6, b = 2 and both derivatives 1, r is 3 and the
// derivative (1 - 3) / 2 = -1.
dual operator/(const dual &a, const dual &b) {
    dual r;
    r.v = a.v / b.v;
    for (int k = 0; k < MAXP; ++k) r.d[k] = (a.d[k] - r.v * b.d[k]) / b.v;
    return r;
}
// A double does not convert to dual by itself, so each mix of operand types that the models use
// has its own overload. A new formula with another mix, such as dual minus double, needs one more.
dual operator+(double a, const dual &b) { return cst(a) + b; }
dual operator+(const dual &a, double b) { return a + cst(b); }
dual operator-(double a, const dual &b) { return cst(a) - b; }
dual operator*(double a, const dual &b) { return cst(a) * b; }
dual operator*(const dual &a, double b) { return a * cst(b); }
dual operator/(double a, const dual &b) { return cst(a) / b; }
dual operator/(const dual &a, double b) { return a / cst(b); }
// Applies the chain rule for a function of one variable: v is its value at a.v and dv its slope
// there, which scales every partial derivative of a.
dual chain(const dual &a, double v, double dv) {
    dual r;
    r.v = v;
    for (int k = 0; k < MAXP; ++k) r.d[k] = dv * a.d[k];
    return r;
}
dual exp(const dual &a) {
    double e = std::exp(a.v);
    return chain(a, e, e);
}
dual cos(const dual &a) { return chain(a, std::cos(a.v), -std::sin(a.v)); }
dual sin(const dual &a) { return chain(a, std::sin(a.v), std::cos(a.v)); }
dual atan(const dual &a) { return chain(a, std::atan(a.v), 1 / (1 + a.v * a.v)); }
// Computed as exp(b ln a), so derivatives flow through both base and exponent. The logarithm is
// why the base must be positive. For 2^3 with only the exponent varying, the slope is 8 ln 2.
dual pow(const dual &a, const dual &b) {  // a > 0
    return exp(b * chain(a, std::log(a.v), 1 / a.v));
}
// A constant exponent needs no logarithm, only the power rule p a^(p-1).
dual pow(const dual &a, double p) { return chain(a, std::pow(a.v, p), p * std::pow(a.v, p - 1)); }

using modelfn = std::function<dual(const dual *, const std::vector<double> &)>;

const double PI = 3.14159265358979323846;

// The table is built on the first call and kept for the life of the program. The keys double as
// data file names in load. Parameters count from zero here, so b[0] is the b1 of the data file.
const std::map<std::string, modelfn> &models() {
    static const std::map<std::string, modelfn> m = [] {
        std::map<std::string, modelfn> tab;
        auto misra1a = [](const dual *b, const std::vector<double> &x) { return b[0] * (1 - exp(-b[1] * x[0])); };
        auto chwirut = [](const dual *b, const std::vector<double> &x) { return exp(-b[0] * x[0]) / (b[1] + b[2] * x[0]); };
        auto gauss = [](const dual *b, const std::vector<double> &x) {
            double t = x[0];
            return b[0] * exp(-b[1] * t) + b[2] * exp(-((t - b[3]) * (t - b[3])) / (b[4] * b[4])) +
                   b[5] * exp(-((t - b[6]) * (t - b[6])) / (b[7] * b[7]));
        };
        auto lanczos = [](const dual *b, const std::vector<double> &x) {
            return b[0] * exp(-b[1] * x[0]) + b[2] * exp(-b[3] * x[0]) + b[4] * exp(-b[5] * x[0]);
        };
        auto cubicratio = [](const dual *b, const std::vector<double> &x) {
            double t = x[0];
            return (b[0] + b[1] * t + b[2] * (t * t) + b[3] * (t * t * t)) /
                   (1 + b[4] * t + b[5] * (t * t) + b[6] * (t * t * t));
        };
        tab["Misra1a"] = misra1a;
        tab["BoxBOD"] = misra1a;
        tab["Chwirut1"] = chwirut;
        tab["Chwirut2"] = chwirut;
        tab["Gauss1"] = gauss;
        tab["Gauss2"] = gauss;
        tab["Gauss3"] = gauss;
        tab["Lanczos1"] = lanczos;
        tab["Lanczos2"] = lanczos;
        tab["Lanczos3"] = lanczos;
        tab["Hahn1"] = cubicratio;
        tab["Thurber"] = cubicratio;
        // The base is plain data and the exponent a parameter, so x is wrapped by cst to reach the
        // pow that takes two duals.
        tab["DanWood"] = [](const dual *b, const std::vector<double> &x) { return b[0] * pow(cst(x[0]), b[1]); };
        tab["Misra1b"] = [](const dual *b, const std::vector<double> &x) {
            return b[0] * (1 - pow(1 + b[1] * x[0] / 2, -2.0));
        };
        tab["Misra1c"] = [](const dual *b, const std::vector<double> &x) {
            return b[0] * (1 - pow(1 + 2 * b[1] * x[0], -0.5));
        };
        tab["Misra1d"] = [](const dual *b, const std::vector<double> &x) {
            return b[0] * b[1] * x[0] / (1 + b[1] * x[0]);
        };
        tab["Kirby2"] = [](const dual *b, const std::vector<double> &x) {
            double t = x[0];
            return (b[0] + b[1] * t + b[2] * (t * t)) / (1 + b[3] * t + b[4] * (t * t));
        };
        tab["MGH09"] = [](const dual *b, const std::vector<double> &x) {
            double t = x[0];
            return b[0] * (t * t + t * b[1]) / (t * t + t * b[2] + b[3]);
        };
        tab["MGH10"] = [](const dual *b, const std::vector<double> &x) { return b[0] * exp(b[1] / (x[0] + b[2])); };
        tab["MGH17"] = [](const dual *b, const std::vector<double> &x) {
            return b[0] + b[1] * exp(-x[0] * b[3]) + b[2] * exp(-x[0] * b[4]);
        };
        tab["Eckerle4"] = [](const dual *b, const std::vector<double> &x) {
            dual z = (x[0] - b[2]) / b[1];
            return (b[0] / b[1]) * exp(-0.5 * (z * z));
        };
        tab["Rat42"] = [](const dual *b, const std::vector<double> &x) { return b[0] / (1 + exp(b[1] - b[2] * x[0])); };
        // The exponent 1 / b[3] is itself a dual, so this goes through the logarithmic pow. Its
        // base is 1 plus an exponential and therefore stays positive.
        tab["Rat43"] = [](const dual *b, const std::vector<double> &x) {
            return b[0] / pow(1 + exp(b[1] - b[2] * x[0]), 1 / b[3]);
        };
        tab["Bennett5"] = [](const dual *b, const std::vector<double> &x) { return b[0] * pow(b[1] + x[0], -1 / b[2]); };
        tab["Roszman1"] = [](const dual *b, const std::vector<double> &x) {
            return b[0] - b[1] * x[0] - atan(b[2] / (x[0] - b[3])) / PI;
        };
        // The first cycle has a fixed period of 12 and plain double sines, while b[3] and b[6] are
        // fitted periods that need the dual versions. This model fills all 9 parameter places, so
        // a larger one would need a higher MAXP.
        tab["ENSO"] = [](const dual *b, const std::vector<double> &x) {
            double w = 2 * PI * x[0];
            return b[0] + b[1] * std::cos(w / 12) + b[2] * std::sin(w / 12) + b[4] * cos(w / b[3]) +
                   b[5] * sin(w / b[3]) + b[7] * cos(w / b[6]) + b[8] * sin(w / b[6]);
        };
        // The one model with two predictors, x[0] and x[1]. It describes the logarithm of the
        // response, which load takes when it reads the data.
        tab["Nelson"] = [](const dual *b, const std::vector<double> &x) { return b[0] - b[1] * x[0] * exp(-b[2] * x[1]); };
        return tab;
    }();
    return m;
}

}  // namespace

// The names come from the map's keys, so they are in sorted order and a model added to the table
// appears here without further change.
const std::vector<std::string> &names() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v;
        for (const auto &kv : models()) v.push_back(kv.first);
        return v;
    }();
    return n;
}

// Always reads MAXP values from b and, when d is not null, writes MAXP derivatives to it, however
// few the model uses; places it does not use get zero. An unknown name throws from at().
double model(const std::string &name, const double *b, const std::vector<double> &x, double *d) {
    const modelfn &f = models().at(name);
    dual p[MAXP];
    for (int k = 0; k < MAXP; ++k) {
        p[k].v = b[k];
        // Each parameter has derivative 1 with respect to itself and 0 to the others. From this
        // seed the operators carry the gradient through the formula.
        p[k].d[k] = 1;
    }
    dual r = f(p, x);
    if (d)
        for (int k = 0; k < MAXP; ++k) d[k] = r.d[k];
    return r.v;
}

// The parameters padded to the 9 places that model reads.
static std::vector<double> padded(const problem &p, const double *param) {
    // param counts from 1 and the result from 0: with two parameters, b[0] = param[1], b[1] =
    // param[2] and the other seven stay zero. nparm must not exceed MAXP, or the loop writes past
    // the end.
    std::vector<double> b(MAXP, 0.0);
    for (int k = 0; k < p.nparm; ++k) b[size_t(k)] = param[k + 1];
    return b;
}

// ctx must point to a problem. Results start at out[1], one for each observation, and out[0] is
// left untouched.
void values(void *ctx, const double *param, double *out) {
    const auto *p = static_cast<const problem *>(ctx);
    std::vector<double> b = padded(*p, param);
    for (size_t i = 0; i < p->y.size(); ++i) out[i + 1] = model(p->name, b.data(), p->x[i], nullptr);
}

void partials(void *ctx, const double *param, double *dfidpj) {
    const auto *p = static_cast<const problem *>(ctx);
    size_t n = size_t(p->nparm);
    double d[MAXP];
    std::vector<double> b = padded(*p, param);
    for (size_t i = 0; i < p->y.size(); ++i) {
        model(p->name, b.data(), p->x[i], d);
        // Stored by rows, one row for each observation, counting from 1. With n = 3, observation i
        // = 2 and parameter j = 1 land at 2 * 3 + 1 + 1 = 8. Only the first n of the MAXP
        // derivatives are copied.
        for (size_t j = 0; j < n; ++j) dfidpj[i * n + j + 1] = d[j];
    }
}

problem load(const std::string &name) {
    problem p;
    p.name = name;
    // The relative path is appended directly, so TAVO_SOURCEDIR must end with a separator.
    std::ifstream in(std::string(TAVO_SOURCEDIR) + "tests/models/data/nist/" + name + ".dat");
    if (!in) throw std::runtime_error("cannot read " + name);
    std::string line;
    bool data = false;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string w;
        s >> w;
        // Parameter lines count only before the data begins. A line "b1 = 1 2 3 4" gives first
        // start 1, second start 2, certified value 3 and its deviation 4.
        if (!data && w.size() >= 2 && w[0] == 'b' && std::isdigit(static_cast<unsigned char>(w[1]))) {
            std::string eq;
            double a, b, c, d;
            s >> eq >> a >> b >> c >> d;
            p.start1.push_back(a);
            p.start2.push_back(b);
            p.certified.push_back(c);
            p.certsd.push_back(d);
        } else if (line.rfind("Residual Sum of Squares:", 0) == 0) {
            p.certsosq = std::stod(line.substr(line.find(':') + 1));
        } else if (w == "Data:") {
            std::string col;
            s >> col;
            // A line starting with "Data:" switches to reading observations only when its next
            // word is y; any other such line is passed over.
            if (col == "y") data = true;
        } else if (data && !w.empty()) {
            std::istringstream r(line);
            double yv, xv;
            std::vector<double> xs;
            r >> yv;
            while (r >> xv) xs.push_back(xv);
            // The response stands first on the line and all remaining numbers are predictors, so
            // problems with one or two need no separate handling. Nelson's response is stored as
            // its logarithm to match its model.
            p.y.push_back(name == "Nelson" ? std::log(yv) : yv);
            p.x.push_back(xs);
        }
    }
    // The parameter count is simply the number of b lines read, and it sets the row length used in
    // partials.
    p.nparm = int(p.start1.size());
    return p;
}

}  // namespace nisttest
