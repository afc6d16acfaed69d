// The fixture of the clustering tests: a fresh workspace for each case and
// the reference blocks of data/clusref.txt (made by data/mkclusterref.py).
#pragma once
#include <gtest/gtest.h>

#include "../linalg/mbref.h"
#include "testenv.h"

namespace geomtest {

class clusterfixture : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    static const mbtest::reftable &ref() {
        static mbtest::reftable r("clusref.txt", "tests/geometry/data/");
        return r;
    }
};

}  // namespace geomtest
