# Cross-compiles for Linux on CMAKE_SYSTEM_PROCESSOR (set by the file that includes this one) with
# Debian's g++-<processor>-linux-gnu, and runs the programs under qemu-user (Debian: qemu-user)
# with the target's libraries from /usr/<processor>-linux-gnu.
#
# Those libraries lack glibc's character-set modules, which the tests need for Shift_JIS, and
# the build machine's compiled locales may have the other byte order. CALIBER_TARGET_ENVIRONMENT,
# a list of NAME=VALUE, sets variables for the emulated programs only: GCONV_PATH for the gconv
# directory of the target's own libc6 package, LOCPATH for locales compiled for the target
# (localedef --big-endian or --little-endian). .ci/run makes both.
set(CMAKE_SYSTEM_NAME Linux)
set(caliber_triple ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)
set(CMAKE_C_COMPILER ${caliber_triple}-gcc)  # GoogleTest's build enables C as well
set(CMAKE_CXX_COMPILER ${caliber_triple}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${caliber_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR} -L /usr/${caliber_triple})
foreach(variable IN LISTS CALIBER_TARGET_ENVIRONMENT)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -E ${variable})
endforeach()
