#pragma once

#include <cstddef>

#include "report/exit_status.hpp"
#include "stream/byte_io.hpp"
#include "stream/output_buffer.hpp"
#include "texts/text_set.hpp"

namespace caliber {

// The whole conversation: the banner once, then menu, choice, prompt, value and result over and
// over. It ends when the input ends (success) or when the output can no longer be written
// (failure). Its texts come from `texts`, in the output's character set.
ExitStatus run_dialogue(ByteSource& input, ByteSink& output, const TextSet& texts,
                        std::size_t output_block_size = OutputBuffer::BLOCK_SIZE);

}  // namespace caliber
