// Test support for complex values: both parts near the expected ones.
#pragma once
#include <gtest/gtest.h>

#include "core/cmplx.h"

namespace tavotest {

inline void expectc(tavo::cmplx got, tavo::cmplx want, double tol = 0) {
    EXPECT_NEAR(got.re, want.re, tol) << "re";
    EXPECT_NEAR(got.im, want.im, tol) << "im";
}

}  // namespace tavotest
