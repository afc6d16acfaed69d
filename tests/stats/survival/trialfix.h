// A LAKATOS trial for the tests: one period of one step, each rate column a
// single number (drop-in, non-compliance, loss, pc, pe), level 0.05, power
// 0.8, half the subjects in each arm, no entry pattern or lag, mode 3 (the
// binomial size); the tests change what they need.
#pragma once
#include "core/memory.h"
#include "stats/survival/lakatos.h"

struct trialfix {
    tavo::harrayptr rate[5];
    tavo::lakinput in;
    explicit trialfix(double di = 0, double nc = 0, double loss = 0, double pc = 0.3, double pe = 0.15) {
        const double r[5] = {di, nc, loss, pc, pe};
        for (int k = 0; k < 5; ++k) {
            rate[k] = tavo::newharray(1, 1);
            tavo::hel(rate[k].get(), 1, 1) = r[k];
            in.rates[k] = rate[k].get();
        }
        in.T = 1;
        in.tu = 1;
        in.S0 = 1;
        in.alpha = 0.05;
        in.power = 0.8;
        in.alloc = 0.5;
        in.entry = 1;
        in.mode = 3;
    }
};
