// The program: the command loop of the interpreter.
#include "session/cmdloop.h"

int main(int argc, char **argv) { tavo::tavomain(argc, argv); }
