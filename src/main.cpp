/*
 * Passes the command line to run_program and exits with its result.
 */
#include "platform/platform.hpp"

int main(int argc, char** argv) {
    return caliber::run_program(argc, argv);
}
