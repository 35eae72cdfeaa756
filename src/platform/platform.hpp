#pragma once

// The one piece that touches the operating system: it takes the command line, wires the
// process's standard streams (a console, a terminal, a file or a pipe) to what it asks for and
// returns the exit status.
namespace caliber {

int run_program(int argc, char** argv);

}  // namespace caliber
