#include "platform/accepted_charsets_posix.hpp"

#include <stdio.h>  // getline
#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/charsets_posix.hpp"

namespace caliber {

int write_accepted_charsets() {
    errno = 0;
    // POSIX getline: a name is as long as its line, and the standard library has no reader of
    // lines from standard input that leaves iostreams out of the program.
    char* line = nullptr;
    std::size_t capacity = 0;
    ssize_t length = 0;
    while ((length = ::getline(&line, &capacity, stdin)) > 0) {
        std::string_view name(line, static_cast<std::size_t>(length));
        if (name.ends_with('\n')) name.remove_suffix(1);
        if (OutputCharset::named(name)) {
            std::fwrite(name.data(), 1, name.size(), stdout);
            std::fputc('\n', stdout);
        }
    }
    const int read_error = std::ferror(stdin) != 0 ? errno : 0;
    std::free(line);
    const bool write_failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    // Only a completion reads this, and it shows no candidate either way; the reason is for
    // whoever runs the completion by hand.
    if (read_error != 0) {
        errno = read_error;
        std::perror("caliber: standard input");
    }
    if (write_failed) std::perror("caliber: standard output");
    return read_error != 0 || write_failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace caliber
