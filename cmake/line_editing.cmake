# Finds libedit (Debian: libedit-dev) for line editing at POSIX terminals, where
# CALIBER_LINE_EDITING asks for it: sets caliber_line_editing, and where it is ON,
# CALIBER_LIBEDIT_INCLUDE_DIR and caliber_libedit_soname, which src/CMakeLists.txt builds the
# editing sources with. Without it, terminals are read as they are. Searched for with find_path and
# find_library rather than pkg-config, whose .pc files describe the build machine: a cross build
# must not take the build machine's libedit for the target's.
set(caliber_line_editing OFF)
if(NOT CALIBER_LINE_EDITING)
  message(STATUS "caliber: line editing is off: CALIBER_LINE_EDITING is OFF")
  return()
endif()
find_path(CALIBER_LIBEDIT_INCLUDE_DIR histedit.h)
find_library(CALIBER_LIBEDIT_LIBRARY edit)
mark_as_advanced(CALIBER_LIBEDIT_INCLUDE_DIR CALIBER_LIBEDIT_LIBRARY)
if(NOT CALIBER_LIBEDIT_INCLUDE_DIR OR NOT CALIBER_LIBEDIT_LIBRARY)
  message(STATUS "caliber: line editing is off: libedit was not found (Debian: apt-get install libedit-dev)")
  return()
endif()
# The program loads libedit only when it edits at a terminal (platform/libedit_library.hpp), by
# the soname of the library found here: that of the file the link name points to.
file(REAL_PATH "${CALIBER_LIBEDIT_LIBRARY}" caliber_libedit_file)
get_filename_component(caliber_libedit_file "${caliber_libedit_file}" NAME)
string(REGEX MATCH "^libedit\\.so\\.[0-9]+" caliber_libedit_soname "${caliber_libedit_file}")
if(NOT caliber_libedit_soname)
  message(STATUS "caliber: line editing is off: no soname in ${caliber_libedit_file}")
  return()
endif()
set(caliber_line_editing ON)
message(STATUS "caliber: line editing with libedit: ${CALIBER_LIBEDIT_LIBRARY} (loaded as ${caliber_libedit_soname})")
