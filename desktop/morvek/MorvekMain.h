#pragma once

// Runs the game from an argument vector (argv[0] the program's name, as a native main gets it)
// and returns the process's exit status. libmorvek.so exports it beside the JNI entry points; the
// desktop program is only a call of it.
extern "C" __attribute__((visibility("default"))) int morvek_main(int argc, char** argv);
