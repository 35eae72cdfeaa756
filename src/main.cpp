#include "standard_streams.hpp"

// Arguments are ignored: the program takes nothing from its command line.
int main() {
    return caliber::run_on_standard_streams();
}
