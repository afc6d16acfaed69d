// Test support: the fixture that gives each case an empty symbol table of
// its own in place of the workspace's, put back after the case.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/output.h"
#include "core/symtab.h"

namespace tavotest {

// Before each case: an empty table (no token file loaded), the command
// loop's recovery present and no function being defined; after it, the
// workspace's table back.
class emptysymtab : public testing::Test {
  protected:
    tavo::symentry *saved = nullptr;  // the workspace's table
    void SetUp() override {
        saved = tavo::symtab;
        tavo::symtab = static_cast<tavo::symentry *>(std::calloc(tavo::SYMTABSIZE, sizeof(tavo::symentry)));
        tavo::environment = true;
        tavo::fctsw = 0;
    }
    void TearDown() override {
        std::free(tavo::symtab);
        tavo::symtab = saved;
    }
};

}  // namespace tavotest
