#pragma once

#include <cstddef>

#include "stream/byte_io.hpp"
#include "stream/output_buffer.hpp"

namespace caliber {

// The input of the dialogue and the filter. A read from a terminal may wait for the user, so
// where the input is typed the pending output goes out first: every prompt and result is on the
// screen before the program waits. Once the output has failed nothing more is read: waiting for
// the next entry would only keep a failed program running.
class OutputFirstSource final : public ByteSource {
  public:
    OutputFirstSource(ByteSource& source, OutputBuffer& output, bool flush_before_reads)
        : source_(source), output_(output), flush_before_reads_(flush_before_reads) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        if (flush_before_reads_) output_.flush();
        if (output_.failed()) return 0;
        return source_.read(buffer, capacity);
    }

  private:
    ByteSource& source_;
    OutputBuffer& output_;
    bool flush_before_reads_;
};

}  // namespace caliber
