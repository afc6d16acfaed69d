// Stands for a header of libxtst-dev in a tree configured with
// TAVO_ASSUME_NO_OPTIONAL, as on a machine without that package: nothing of
// the program or its tests may need it to compile (the tests open the XTest
// library at run time, tests/support/xtest.h).
#error "X11/extensions/record.h is in libxtst-dev, an optional package: open the library at run time instead"
