#!/usr/bin/python3
"""Writes the end-to-end cases of the NIST StRD nonlinear regression problems.

For each of the 27 problems in tests/models/data/nist/ it writes NAME.do and
NAME.setup/work/NAME.dat here: the data file holds the data rows alone, the
predictors first and the response last, as FIT takes them, the numbers copied
as the NIST file writes them. The do-file reads it with READ, defines the
model as a user function, fits it from both starting values with the default
SYMDSW (partials from the symbolic differentiator) and shows how many
significant digits the parameters, the residual sum of squares and STDEST
share with the certified values. The digits are shown up to what the check
asks for (6, 9 and 3), so that the transcript does not depend on the last
bits of the arithmetic. The expected transcripts NAME.out are written by
UPDATE=1 tests/e2e/runcase build/bin tests/e2e/nist/NAME.do.

    tests/e2e/nist/mknist.py
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "models", "data", "nist")

# Each model as a user function of its predictors (Nelson's response is the
# log of the file's y, which the do-file takes before fitting).
GAUSS = "B1*EXP(-B2*X) + B3*EXP(-(X-B4)^2/B5^2) + B6*EXP(-(X-B7)^2/B8^2)"
LANCZOS = "B1*EXP(-B2*X) + B3*EXP(-B4*X) + B5*EXP(-B6*X)"
CUBICS = "(B1 + B2*X + B3*X^2 + B4*X^3) / (1 + B5*X + B6*X^2 + B7*X^3)"
MODELS = {
    "Bennett5": "B1*(B2+X)^(-1/B3)",
    "BoxBOD": "B1*(1-EXP(-B2*X))",
    "Chwirut1": "EXP(-B1*X)/(B2+B3*X)",
    "Chwirut2": "EXP(-B1*X)/(B2+B3*X)",
    "DanWood": "B1*X^B2",
    "ENSO": "B1 + B2*COS(2*PI*X/12) + B3*SIN(2*PI*X/12) + B5*COS(2*PI*X/B4) + B6*SIN(2*PI*X/B4)"
            " + B8*COS(2*PI*X/B7) + B9*SIN(2*PI*X/B7)",
    "Eckerle4": "(B1/B2) * EXP(-0.5*((X-B3)/B2)^2)",
    "Gauss1": GAUSS,
    "Gauss2": GAUSS,
    "Gauss3": GAUSS,
    "Hahn1": CUBICS,
    "Kirby2": "(B1 + B2*X + B3*X^2) / (1 + B4*X + B5*X^2)",
    "Lanczos1": LANCZOS,
    "Lanczos2": LANCZOS,
    "Lanczos3": LANCZOS,
    "MGH09": "B1*(X^2+X*B2) / (X^2+X*B3+B4)",
    "MGH10": "B1 * EXP(B2/(X+B3))",
    "MGH17": "B1 + B2*EXP(-X*B4) + B3*EXP(-X*B5)",
    "Misra1a": "B1*(1-EXP(-B2*X))",
    "Misra1b": "B1 * (1-(1+B2*X/2)^(-2))",
    "Misra1c": "B1 * (1-(1+2*B2*X)^(-.5))",
    "Misra1d": "B1*B2*X*((1+B2*X)^(-1))",
    "Nelson": "B1 - B2*X1 * EXP(-B3*X2)",
    "Rat42": "B1 / (1+EXP(B2-B3*X))",
    "Rat43": "B1 / ((1+EXP(B2-B3*X))^(1/B4))",
    "Roszman1": "B1 - B2*X - ATAN(B3/(X-B4))/PI",
    "Thurber": CUBICS,
}

# The digits asked of the parameters, the residual sum of squares and STDEST.
# Lanczos1's certified sum (1.4e-25) lies at the rounding level of its
# residuals, which double precision cannot resolve to 9 digits: its sum is
# shown against that level instead, and its standard deviations, which scale
# with the root of the sum, to 2 digits.
PDIGITS, SOSDIGITS, SDDIGITS = 6, 9, 3


def parse(name):
    """Starts, certified values and data rows of a NIST file."""
    with open(os.path.join(DATA, name + ".dat")) as f:
        lines = f.read().splitlines()
    p = {"start1": [], "start2": [], "cert": [], "sd": [], "rows": []}
    data = False
    for line in lines:
        w = line.split()
        if data:
            if w:
                p["rows"].append(w)
            continue
        if w and re.fullmatch(r"b\d", w[0]) and len(w) >= 6 and w[1] == "=":
            p["start1"].append(w[2])
            p["start2"].append(w[3])
            p["cert"].append(w[4])
            p["sd"].append(w[5])
        elif line.startswith("Residual Sum of Squares:"):
            p["sosq"] = w[-1]
        elif w[:1] == ["Data:"] and len(w) > 1 and w[1] == "y":
            p["columns"] = w[1:]
            data = True
    return p


def writedata(p, name, folder):
    """The data file NAME.dat in folder: the data rows alone, the predictors
    first and the response last."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".dat"), "w") as f:
        for r in p["rows"]:
            f.write(" ".join(r[1:] + r[:1]) + "\n")


def readlines(p, name, say):
    """Reading the data as D, Nelson's response as its log, and the model as
    F of the predictors."""
    rows = len(p["rows"])
    predictors = p["columns"][1:]
    out = [f'D = READ("{name}.dat", {rows}, {len(predictors) + 1})']
    if name == "Nelson":
        say(out, "the model is for log y")
        out.append(f"FOR I = 1:{rows} {{ D[I,3] = LOG(D[I,3]) }}")
    if "PI" in MODELS[name]:
        out.append("PI = 3.141592653589793238462643383279")
    out.append(f"FUNCTION F({', '.join(a.upper() for a in predictors)}) = {MODELS[name]}")
    return out


def fitlines(p, k):
    """The parameters set to start k and the fit of F to D."""
    n = len(p["cert"])
    out = [f"B{j + 1} = {p[f'start{k}'][j]}" for j in range(n)]
    out.append("FIT (" + ", ".join(f"B{j}" for j in range(1, n + 1)) + "), F TO D")
    return out


def write(name):
    p = parse(name)
    n = len(p["cert"])
    rows = len(p["rows"])
    writedata(p, name, os.path.join(HERE, name + ".setup", "work"))

    parms = ", ".join(f"B{j}" for j in range(1, n + 1))
    out = []
    say = lambda s: out.append(f'"{s}"')
    say(f"NIST StRD {name}: {rows} points, {n} parameters; the data file holds the predictors, then y")
    say("digits shared with the certified values, shown up to "
        f"{PDIGITS} (parameters), {SOSDIGITS} (sum of squares), {SDDIGITS} (STDEST)")
    out += readlines(p, name, lambda o, s: o.append(f'"{s}"'))
    out.append("C = LIST(" + ", ".join(p["cert"]) + ")")
    out.append("S = LIST(" + ", ".join(p["sd"]) + ")")
    out.append(f"R = {p['sosq']}")
    out.append("FUNCTION AGREE(X, Y) = IF X = Y THEN 17 ELSE IF ABS(X-Y) >= ABS(Y) THEN 0 ELSE -LOG10(ABS(X-Y)/ABS(Y))")
    out.append("FUNCTION SHOWN(X, MOST) = MAX(0, MIN(MOST, FLOOR(X)))")
    out.append("LSQRPT = 0")
    say("TOLSOS 0: the fit goes on while an iteration still lowers the sum")
    out.append("TOLSOS = 0")
    out.append("MAXITER = 10000")
    sd = 2 if name == "Lanczos1" else SDDIGITS
    for k in (1, 2):
        say(f"start {k}")
        out += fitlines(p, k)
        out.append("P = LIST(" + parms + ")")
        out.append("PDIGITS = 17")
        out.append("SDDIGITS = 17")
        out.append(f"FOR J = 1:{n} {{ PDIGITS = MIN(PDIGITS, AGREE(P[J], C[J])); "
                   "SDDIGITS = MIN(SDDIGITS, AGREE(STDEST[J], S[J])) }")
        out.append(f"PDIGITS = SHOWN(PDIGITS, {PDIGITS})")
        if name == "Lanczos1":
            out.append("SOSQBELOW1E24 = SOSQ < 1E-24")
            shown = "SOSQBELOW1E24"
        else:
            out.append(f"SOSQDIGITS = SHOWN(AGREE(SOSQ, R), {SOSDIGITS})")
            shown = "SOSQDIGITS"
        out.append(f"SDDIGITS = SHOWN(SDDIGITS, {sd})")
        out.append(f"TYPE PDIGITS, {shown}, SDDIGITS")
    for line in out:
        assert len(line) < 200, (name, line)
    with open(os.path.join(HERE, name + ".do"), "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    for name in sorted(MODELS):
        write(name)


if __name__ == "__main__":
    main()
