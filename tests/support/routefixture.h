// Test support for the route tests: the fixture that gives each case a fresh
// workspace with the route counters it reads cleared (core/routecount.h).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "testenv.h"

namespace tavotest {

// Before each case: a fresh workspace, and every counter of the arrays named
// (the routines' route counts, int64_t name[N]) set to 0, so that a case sees
// only the routes its own rows take. A test file names its fixture with an
// alias: using Routes = tavotest::routefixture<ibetaroutes, igammaroutes>.
template <auto &...Counters>
class routefixture : public testing::Test {
  protected:
    void SetUp() override {
        workspace();
        (clear(Counters), ...);
    }

  private:
    template <class A>
    static void clear(A &counts) {
        for (int64_t &c : counts) c = 0;
    }
};

}  // namespace tavotest
