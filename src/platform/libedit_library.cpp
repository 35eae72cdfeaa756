#include "platform/libedit_library.hpp"

#include <dlfcn.h>

#include <cstring>

namespace caliber {

namespace {

// `name` from `library` as the function pointer `function`; false where it is missing.
template <class Function>
bool resolve(void* library, const char* name, Function& function) {
    void* const symbol = ::dlsym(library, name);
    // POSIX guarantees that dlsym's object pointer converts to the function's pointer; copied
    // rather than cast, which ISO C++ leaves to the implementation.
    static_assert(sizeof symbol == sizeof function);
    std::memcpy(&function, &symbol, sizeof function);
    return symbol != nullptr;
}

LibeditLibrary* load() {
    // The library's soname, as the build found it (CALIBER_LIBEDIT_SONAME, "libedit.so.2").
    void* const library = ::dlopen(CALIBER_LIBEDIT_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static LibeditLibrary functions{};
    const bool all = resolve(library, "el_init", functions.el_init) &&
                     resolve(library, "el_end", functions.el_end) &&
                     resolve(library, "el_gets", functions.el_gets) &&
                     resolve(library, "el_set", functions.el_set) &&
                     resolve(library, "el_wset", functions.el_wset) &&
                     resolve(library, "el_line", functions.el_line) &&
                     resolve(library, "el_cursor", functions.el_cursor) &&
                     resolve(library, "el_deletestr", functions.el_deletestr) &&
                     resolve(library, "history_init", functions.history_init) &&
                     resolve(library, "history_end", functions.history_end) &&
                     resolve(library, "history", functions.history);
    // Kept loaded: the program ends soon after the editing does.
    return all ? &functions : nullptr;
}

}  // namespace

const LibeditLibrary* libedit_library() {
    static const LibeditLibrary* const functions = load();
    return functions;
}

}  // namespace caliber
