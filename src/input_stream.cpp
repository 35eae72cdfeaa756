/*
 * Refills the stream's single buffer from its source. A block is cut at the first 0x1A, then
 * stripped of carriage returns, then closed with the guard. Once the end is seen, the source is
 * not read again.
 */
#include "input_stream.hpp"

#include <algorithm>
#include <cstring>

namespace caliber {

namespace {

constexpr char CARRIAGE_RETURN = 0x0D;
constexpr char END_OF_TEXT = 0x1A;  // Ctrl+Z

// Removes every carriage return from [begin, end) and returns the new end.
char* drop_carriage_returns(char* begin, char* end) {
    char* first = static_cast<char*>(
        std::memchr(begin, CARRIAGE_RETURN, static_cast<std::size_t>(end - begin)));
    if (first == nullptr) return end;
    return std::remove(first, end, CARRIAGE_RETURN);
}

}  // namespace

bool InputStream::refill() {
    while (!ended_) {
        const std::size_t got = source_.read(buffer_, BLOCK_SIZE);
        if (got == 0) {
            ended_ = true;
            break;
        }
        char* end = buffer_ + got;
        if (auto* stop = static_cast<char*>(std::memchr(buffer_, END_OF_TEXT, got))) {
            // Bytes before the stop are still delivered; the next refill returns false.
            end = stop;
            ended_ = true;
        }
        end = drop_carriage_returns(buffer_, end);
        next_ = buffer_;
        end_ = end;
        *end_ = GUARD;
        // A block of only carriage returns ends up empty, so the loop reads another rather than
        // report the end.
        if (next_ != end_) return true;
    }
    // An empty range sends a later peek() back here, to get false again.
    next_ = end_ = buffer_;
    *end_ = GUARD;
    return false;
}

}  // namespace caliber
