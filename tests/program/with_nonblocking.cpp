// Runs a program with one of its standard descriptors non-blocking, as a parent process that
// set O_NONBLOCK on a shared pipe or terminal would leave it.
//   with_nonblocking FD PROGRAM [ARGS...]
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: with_nonblocking FD PROGRAM [ARGS...]\n");
        return 2;
    }
    const int fd = std::atoi(argv[1]);
    const int flags = fcntl(fd, F_GETFL);
    if (flags == -1 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) == -1) {
        std::fprintf(stderr, "with_nonblocking: descriptor %d: %s\n", fd, std::strerror(errno));
        return 2;
    }
    execvp(argv[2], argv + 2);
    std::fprintf(stderr, "with_nonblocking: %s: %s\n", argv[2], std::strerror(errno));
    return 127;
}
