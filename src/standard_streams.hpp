#pragma once

// The one piece that touches the operating system: it wires the process's standard input and
// output (a console, a terminal, a file or a pipe) to the dialogue and returns the exit status.
namespace caliber {

int run_on_standard_streams();

}  // namespace caliber
