#include "token_aligned_source.hpp"

#include <algorithm>
#include <cstring>

#include "byte_classes.hpp"

namespace caliber {

namespace {

constexpr char CARRIAGE_RETURN = 0x0D;
constexpr char END_OF_TEXT = 0x1A;  // Ctrl+Z

// A token's first bytes, one more than a name shows, so the name knows whether it was cut.
std::size_t copy_head(const char* begin, const char* end, char* head) {
    const char* p = begin;
    while (p != end && p - begin <= static_cast<std::ptrdiff_t>(TokenAlignedSource::HEAD_SIZE) &&
           !is_white_space(static_cast<unsigned char>(*p))) {
        *head++ = *p++;
    }
    return static_cast<std::size_t>(p - begin);
}

bool any_white_space(const char* begin, const char* end) {
    return std::any_of(begin, end,
                       [](char c) { return is_white_space(static_cast<unsigned char>(c)); });
}

TokenName name_from_head(std::uint64_t line, const char* head, std::size_t size) {
    const bool longer = size > TokenAlignedSource::HEAD_SIZE;
    return {line, std::string(head, longer ? TokenAlignedSource::HEAD_SIZE : size), longer};
}

}  // namespace

TokenAlignedSource::TokenAlignedSource(ByteSource& raw)
    : raw_(raw), pending_(new char[BLOCK_SIZE]), last_(new char[BLOCK_SIZE]) {}

// Appends what the raw source gives, with the text rules applied. False once nothing more will
// come.
bool TokenAlignedSource::fill_pending() {
    if (raw_ended_) return false;
    char* const begin = pending_.get() + pending_size_;
    const std::size_t got = raw_.read(begin, BLOCK_SIZE - pending_size_);
    if (got == 0) {
        raw_ended_ = true;
        return false;
    }
    char* end = begin + got;
    if (auto* stop = static_cast<char*>(std::memchr(begin, END_OF_TEXT, got))) {
        end = stop;
        raw_ended_ = true;
    }
    end = std::remove(begin, end, CARRIAGE_RETURN);
    pending_has_white_space_ = pending_has_white_space_ || any_white_space(begin, end);
    pending_size_ += static_cast<std::size_t>(end - begin);
    return true;
}

std::size_t TokenAlignedSource::read(char* buffer, std::size_t capacity) {
    const std::size_t limit_size = std::min(capacity, BLOCK_SIZE);
    // More input while the pending bytes are all one token that may go on and there is room.
    while (pending_size_ < limit_size && !pending_has_white_space_) {
        if (!fill_pending()) break;
    }
    const std::size_t in_range = std::min(pending_size_, limit_size);
    if (in_range == 0) return 0;
    const char* const pending = pending_.get();
    std::size_t cut = in_range;
    while (cut > 0 && !is_white_space(static_cast<unsigned char>(pending[cut - 1]))) --cut;
    const bool has_white_space_in_range = cut != 0;
    const bool all_of_the_input = raw_ended_ && in_range == pending_size_;
    // Up to the last white space, unless the block is all one token or the input ends in it.
    const std::size_t size = all_of_the_input || !has_white_space_in_range ? in_range : cut;

    last_line_ +=
        static_cast<std::uint64_t>(std::count(last_.get(), last_.get() + last_size_, '\n'));
    last_continues_token_ =
        last_ends_in_token_ && !is_white_space(static_cast<unsigned char>(pending[0]));
    last_ends_in_token_ = !is_white_space(static_cast<unsigned char>(pending[size - 1]));
    std::memcpy(last_.get(), pending, size);
    last_size_ = size;
    ++blocks_;
    if (!has_white_space_in_range && !last_continues_token_) {
        // A token as long as the block: the only one whose start may be gone from the last
        // block when its name is asked for.
        long_token_block_ = blocks_;
        long_token_line_ = last_line_;
        long_token_head_size_ = copy_head(pending, pending + size, long_token_head_);
    }
    std::memcpy(buffer, pending, size);
    pending_size_ -= size;
    std::memmove(pending_.get(), pending + size, pending_size_);
    pending_has_white_space_ = any_white_space(pending_.get(), pending_.get() + pending_size_);
    return size;
}

TokenName TokenAlignedSource::name_token(std::uint64_t block, std::size_t index) const {
    if (block != blocks_ && block == long_token_block_) {
        return name_from_head(long_token_line_, long_token_head_, long_token_head_size_);
    }
    const char* p = last_.get();
    const char* const end = p + last_size_;
    const auto at_white_space = [&p] { return is_white_space(static_cast<unsigned char>(*p)); };
    // The end of a token begun in an earlier block is not one of the tokens starting here.
    if (last_continues_token_) {
        while (p != end && !at_white_space()) ++p;
    }
    std::uint64_t line = last_line_;
    for (std::size_t skipped = 0;; ++skipped) {
        for (; p != end && at_white_space(); ++p) line += *p == '\n' ? 1 : 0;
        if (skipped == index || p == end) break;
        while (p != end && !at_white_space()) ++p;
    }
    char head[HEAD_SIZE + 1];
    return name_from_head(line, head, copy_head(p, end, head));
}

}  // namespace caliber
