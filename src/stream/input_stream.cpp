/*
 * Fills the one buffer: refill starts over at its front once all bytes are consumed, buffer_ahead
 * keeps the unread ones, and both append through read_more, which puts the guard back after the
 * last byte.
 */
#include "stream/input_stream.hpp"

#include <algorithm>
#include <cassert>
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

void InputStream::read_more() {
    char* const start = end_;
    const std::size_t got =
        source_.read(start, static_cast<std::size_t>(buffer_ + BLOCK_SIZE - start));
    if (got == 0) {
        ended_ = true;
        *end_ = GUARD;
        return;
    }
    char* end = start + got;
    if (auto* stop = static_cast<char*>(std::memchr(start, END_OF_TEXT, got))) {
        // What follows the Ctrl+Z is discarded, and ended_ keeps the source from being read again.
        end = stop;
        ended_ = true;
    }
    end_ = drop_carriage_returns(start, end);
    *end_ = GUARD;
}

// Loops because a block of carriage returns alone leaves nothing buffered, yet is not the end.
bool InputStream::refill() {
    next_ = end_ = buffer_;
    *end_ = GUARD;
    while (!ended_ && next_ == end_) read_more();
    return next_ != end_;
}

GuardedBytes InputStream::buffer_ahead(std::size_t count) {
    assert(count <= BLOCK_SIZE / 2);
    for (;;) {
        if (next_ == end_ && !refill()) return {next_, end_};
        const auto ahead = static_cast<std::size_t>(end_ - next_);
        if (ahead >= count || ended_ || std::any_of(next_, end_, is_white_space)) {
            return {next_, end_};
        }
        // Here ahead is below count, so read_more gets over half a block of room; a read of 0
        // bytes then means the end.
        std::memmove(buffer_, next_, ahead);
        next_ = buffer_;
        end_ = buffer_ + ahead;
        *end_ = GUARD;
        read_more();
    }
}

}  // namespace caliber
