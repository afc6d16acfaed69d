// Counts of the routes that a method-choosing routine takes, kept only in the
// test build, and the counters' array of a routine declared beside its routes.
#pragma once
#include <cstdint>

// A routine that chooses among methods or regions names its routes in an
// enum ending with a count (JROUTES, BETABIGROUTES...) and marks each choice
// with TAVO_ROUTE(its array, route). The test build compiles the routine's
// source with TAVO_ROUTECOUNTS (tests/CMakeLists.txt), where the array exists
// and each mark adds one, so that a test can run a reference table through
// the routine and fail on a route that no row takes; in the program's build
// the marks are empty and the array is never defined, so the program pays
// nothing and has no such symbol.
#ifdef TAVO_ROUTECOUNTS
#define TAVO_ROUTE(counts, r) (void)(++(counts)[(r)])
#else
#define TAVO_ROUTE(counts, r) (void)(r)
#endif
