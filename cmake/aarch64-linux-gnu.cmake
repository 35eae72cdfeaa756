# 64-bit ARM, where long double has a 113-bit significand. See linux-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
