// The mark of each route that a method-choosing routine takes: counted in the
// test build, empty in the program's.
#pragma once
#include <cstdint>

// A routine that chooses among methods or regions names its routes in an
// enum ending with a count (JROUTES, BETABIGROUTES...) and marks each choice
// with TAVO_ROUTE(its array, route). The test build compiles the routine's
// source with TAVO_ROUTECOUNTS (tests/CMakeLists.txt), where the array exists
// and each mark adds one, so that a test can run a reference table through
// the routine and fail on a route that no row takes; in the program's build
// the marks are empty (sizeof leaves the route's expression unevaluated) and
// the array is never defined, so the program pays nothing and has no such
// symbol.
#ifdef TAVO_ROUTECOUNTS
#define TAVO_ROUTE(counts, r) (void)(++(counts)[(r)])
#else
#define TAVO_ROUTE(counts, r) (void)sizeof(r)
#endif
