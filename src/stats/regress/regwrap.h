// The wrappers of the regressions and the variance, binomial and agreement
// tests: symbol indices in (0 for an absent argument), the index of the
// temporary MATRIX result out. The regressions also store SOSQ and COVP (and
// LINREG RESID, while RESIDSW > 0); the tests explain while STATPSW != 0.
#pragma once
#include <cstdint>

namespace tavo {

int16_t glogreg(int16_t X, int16_t v, int16_t M, int16_t S);  // -772 MLOGREG
int16_t poisreg(int16_t X, int16_t M, int16_t S);             // -771 POISREG
int16_t corlreg(int16_t X, int16_t c, int16_t S);             // -769 CORLREG
int16_t logreg(int16_t X, int16_t M, int16_t tol);            // -717 LOGREG, tol 1e-6
int16_t linreg(int16_t y, int16_t X, int16_t M);              // -698 LINREG
int16_t anova1t(int16_t d, int16_t marker);                   // -756 ANOVA1ET, marker MAXPOS
int16_t anova1(int16_t d, int16_t marker);                    // -755 ANOVA1, marker MAXPOS
int16_t anova1b(int16_t d);                                   // -766 ANOVA1B
int16_t binomt(int16_t d, int16_t p);                         // -760 BINOMT, p 0.5
int16_t levenet(int16_t M, int16_t marker);                   // -697 LEVENET, marker MAXPOS
int16_t kappas(int16_t T, int16_t W, int16_t e);              // -688 KAPPA

}  // namespace tavo
