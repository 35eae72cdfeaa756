// Line editing at a POSIX terminal through libedit, kept apart from platform_posix.cpp because
// only builds that found libedit compile it, and its setup (the history, the prompt, the
// signals, the conditions of its use) would double the size of that file.
#include "platform/line_editor_posix.hpp"

#include <fcntl.h>
#include <histedit.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/libedit_library.hpp"

namespace caliber {

namespace {

// Enough to go back over a long session; kept in memory only, as the program writes no files.
constexpr int HISTORY_SIZE = 1000;

// The dialogue writes its own prompt before every read, ending with a line feed, so each line
// starts at the left margin and libedit shows no prompt of its own.
char* no_prompt(EditLine*) {
    static char empty[] = "";
    return empty;
}

// Ctrl+D: the end of the input on an empty line, with nothing shown (libedit's own binding
// shows "^D", where a terminal read as it is shows nothing). Within the line it deletes the
// character under the cursor, and at its end it only beeps: the line is never cut short.
unsigned char end_or_delete(EditLine* editor, int) {
    const LibeditLibrary& libedit = *libedit_library();
    const LineInfo* line = libedit.el_line(editor);
    if (line->buffer == line->lastchar) return CC_EOF;
    if (line->cursor == line->lastchar) return CC_ERROR;
    libedit.el_cursor(editor, 1);
    libedit.el_deletestr(editor, 1);
    return CC_REFRESH;
}

bool is_blocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags != -1 && (flags & O_NONBLOCK) == 0;
}

}  // namespace

bool LineEditor::usable() {
    if (::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1) return false;
    // A terminal that cannot move its cursor, or the shell buffer of an editor that edits the
    // lines itself (Emacs says "dumb"), is read as it is.
    const char* terminal = std::getenv("TERM");
    if (terminal == nullptr || *terminal == '\0' || std::strcmp(terminal, "dumb") == 0) {
        return false;
    }
    // libedit would clear O_NONBLOCK on a terminal left non-blocking (the flag is shared with
    // whoever set it), and would lose its echo on one; such a terminal is waited for instead.
    return is_blocking(STDIN_FILENO) && is_blocking(STDOUT_FILENO) && libedit_library() != nullptr;
}

LineEditor::LineEditor() : libedit_(*libedit_library()) {
    history_ = libedit_.history_init();
    editor_ = libedit_.el_init("caliber", stdin, stdout, stderr);
    if (!started()) return;
    HistEvent event;
    libedit_.history(history_, &event, H_SETSIZE, HISTORY_SIZE);
    libedit_.history(history_, &event, H_SETUNIQUE, 1);
    libedit_.el_set(editor_, EL_HIST, libedit_.history, history_);
    libedit_.el_set(editor_, EL_EDITOR, "emacs");
    libedit_.el_set(editor_, EL_PROMPT, no_prompt);
    // The wide form: the narrow one copies the two names and never frees the copies.
    libedit_.el_wset(editor_, EL_ADDFN, L"caliber-end-or-delete", L"End of input or delete",
                     end_or_delete);
    libedit_.el_set(editor_, EL_BIND, "^D", "caliber-end-or-delete", nullptr);
    // While a line is edited the terminal is in libedit's mode. On Ctrl+C, Ctrl+\ and Ctrl+Z
    // libedit puts it back, restores the signal's previous (default) action and raises the
    // signal again, so the process still ends or stops as any other would; on the return from
    // a stop it takes the terminal again and redraws the line.
    libedit_.el_set(editor_, EL_SIGNAL, 1);
}

LineEditor::~LineEditor() {
    if (editor_ != nullptr) libedit_.el_end(editor_);
    if (history_ != nullptr) libedit_.history_end(history_);
}

std::size_t LineEditor::read(char* buffer, std::size_t capacity) {
    if (pending_size_ == 0 && !edit_line()) return 0;
    const std::size_t size = std::min(capacity, pending_size_);
    std::memcpy(buffer, pending_, size);
    pending_ += size;
    pending_size_ -= size;
    return size;
}

// Reads the next line into pending_. False at the end of the input or where reading failed.
bool LineEditor::edit_line() {
    for (;;) {
        int count = 0;
        const char* line = libedit_.el_gets(editor_, &count);
        // libedit echoes through stdout's buffer; that goes out before the answer does.
        std::fflush(stdout);
        if (line != nullptr && count > 0) {
            pending_ = line;
            pending_size_ = static_cast<std::size_t>(count);
            remember(line, pending_size_);
            return true;
        }
        if (count == 0) return false;  // Ctrl+D on an empty line
        if (errno == EINTR) continue;
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
}

// Adds the line, without its line feed, to what the Up arrow recalls; not a blank one.
void LineEditor::remember(const char* line, std::size_t size) {
    if (size > 0 && line[size - 1] == '\n') --size;
    if (std::all_of(line, line + size, [](char c) { return c == ' ' || c == '\t'; })) return;
    const std::string entry(line, size);
    HistEvent event;
    libedit_.history(history_, &event, H_ENTER, entry.c_str());
}

}  // namespace caliber
