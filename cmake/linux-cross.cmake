# Cross-compiles for Linux on CMAKE_SYSTEM_PROCESSOR (set by the file that includes this one) with
# Debian's g++-<processor>-linux-gnu, and runs the programs under qemu-user (Debian: qemu-user)
# with the target's libraries from /usr/<processor>-linux-gnu.
#
# Those libraries lack glibc's character-set modules, which the tests need for Shift_JIS. Set
# CALIBER_TARGET_GCONV_PATH to the gconv directory of the target's own libc6 package (.ci/run
# unpacks it) to hand it to the emulated programs.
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
if(CALIBER_TARGET_GCONV_PATH)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -E GCONV_PATH=${CALIBER_TARGET_GCONV_PATH})
endif()
