#pragma once

#include <histedit.h>

// libedit's functions, from the library loaded when a terminal is to be edited and not before:
// loading it (with the terminfo and BSD libraries it needs, all bound at once as the hardened
// build asks) costs about 0.4 MiB of memory, which a program converting a pipe or a file has no
// use for.
namespace caliber {

struct LibeditLibrary {
    decltype(&::el_init) el_init;
    decltype(&::el_end) el_end;
    decltype(&::el_gets) el_gets;
    decltype(&::el_set) el_set;
    decltype(&::el_wset) el_wset;
    decltype(&::el_line) el_line;
    decltype(&::el_cursor) el_cursor;
    decltype(&::el_deletestr) el_deletestr;
    decltype(&::history_init) history_init;
    decltype(&::history_end) history_end;
    decltype(&::history) history;
};

// The functions, loaded at the first call; nullptr where the library or one of them is missing
// (the terminal is then read as it is).
const LibeditLibrary* libedit_library();

}  // namespace caliber
