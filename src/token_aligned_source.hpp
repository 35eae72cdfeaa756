#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "byte_io.hpp"

namespace caliber {

// A token of the input as a message names it.
struct TokenName {
    std::uint64_t line;  // counted from 1
    std::string head;    // its first bytes, at most TokenAlignedSource::HEAD_SIZE of them
    bool longer;         // whether the token goes on beyond them
};

// Hands out the input in blocks that end just after white space, so that a token is never split
// between two blocks unless it is longer than a block, and then starts one. The filter reads the
// blocks through an InputStream at full speed; only for a token that turns out not to be a value
// does it ask for its name, found again from the block it started in and its place among the
// tokens starting there. So the input is never held beyond the last block, whatever its length.
//
// The text rules (CR bytes dropped, 0x1A ends the input) are applied here already, as the
// InputStream would, so that the names show the bytes the stream read; on the blocks handed out
// the stream's own pass finds nothing more to do.
class TokenAlignedSource final : public ByteSource {
  public:
    static constexpr std::size_t HEAD_SIZE = 40;
    static constexpr std::size_t BLOCK_SIZE = 64 * 1024;

    explicit TokenAlignedSource(ByteSource& raw);

    std::size_t read(char* buffer, std::size_t capacity) override;

    // Blocks handed out so far; the first is block 1.
    std::uint64_t blocks_handed_out() const { return blocks_; }

    // The token that started in `block`, the `index`th (from 0) to start there. Only for the
    // last block handed out, or for a token that reaches into it.
    TokenName name_token(std::uint64_t block, std::size_t index) const;

  private:
    bool fill_pending();

    ByteSource& raw_;
    bool raw_ended_ = false;
    std::unique_ptr<char[]> pending_;  // read from the raw source, not yet handed out
    std::size_t pending_size_ = 0;
    bool pending_has_white_space_ = false;
    std::unique_ptr<char[]> last_;  // the last block handed out
    std::size_t last_size_ = 0;
    std::uint64_t blocks_ = 0;
    std::uint64_t last_line_ = 1;  // the line on which the last block starts
    bool last_continues_token_ = false;
    bool last_ends_in_token_ = false;
    // The token that fills a whole block and may go on in the next ones, from its start.
    std::uint64_t long_token_block_ = 0;
    std::uint64_t long_token_line_ = 0;
    char long_token_head_[HEAD_SIZE + 1] = {};
    std::size_t long_token_head_size_ = 0;
};

}  // namespace caliber
