#pragma once

namespace caliber {

// The program's exit statuses, the same on every platform.
enum class ExitStatus : int {
    success = 0,      // everything converted; the dialogue's input ended
    failure = 1,      // a value that was not one, or a stream that failed
    usage_error = 2,  // the command line was wrong
};

}  // namespace caliber
