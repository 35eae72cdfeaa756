#pragma once

#include <cstddef>

// libedit's handles (histedit.h), named here so that only line_editor_posix.cpp needs its header.
struct editline;
struct history;

namespace caliber {

struct LibeditLibrary;

// Lines typed at a POSIX terminal, edited with libedit: the arrow keys move within the line and
// recall the earlier lines of this run. Each finished line, with its line feed, is handed on as
// the bytes the terminal sent, so the dialogue reads it exactly as it reads the terminal itself.
class LineEditor {
  public:
    // Whether libedit can edit at the terminal of the standard streams (both must be terminals,
    // and the library must load).
    // LC_CTYPE must name the terminal's character set by then: libedit decodes what is typed
    // in it, to move over and delete whole characters.
    static bool usable();

    LineEditor();
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // Whether libedit could start; where not, the terminal is read as it is.
    bool started() const { return editor_ != nullptr && history_ != nullptr; }

    // As ByteSource::read: up to `capacity` bytes of the current line, and a new line edited
    // once it is all handed on. 0 at the end of the input (Ctrl+D on an empty line) or where
    // reading fails, which error() then tells.
    std::size_t read(char* buffer, std::size_t capacity);
    int error() const { return error_; }

  private:
    bool edit_line();
    void remember(const char* line, std::size_t size);

    const LibeditLibrary& libedit_;
    editline* editor_ = nullptr;
    history* history_ = nullptr;
    const char* pending_ = nullptr;  // the rest of the line, in libedit's buffer
    std::size_t pending_size_ = 0;
    int error_ = 0;
};

}  // namespace caliber
