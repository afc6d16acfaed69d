// The program: the command loop of the interpreter.
#include "core/session/cmdloop.h"

int main(int argc, char **argv) { tavo::tavomain(argc, argv); }
