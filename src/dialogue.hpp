#pragma once

#include <cstddef>

#include "byte_io.hpp"
#include "output_buffer.hpp"

namespace caliber {

enum class ExitStatus : int { success = 0, output_failed = 1 };

// The whole conversation: the banner once, then menu, choice, prompt, value and result over and
// over. It ends when the input ends (success) or when the output can no longer be written.
ExitStatus run_dialogue(ByteSource& input, ByteSink& output, LineEnding line_ending,
                        std::size_t output_block_size = OutputBuffer::BLOCK_SIZE);

}  // namespace caliber
