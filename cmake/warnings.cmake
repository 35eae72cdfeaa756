# The project's warnings. Whether they stop the build is left to CMAKE_COMPILE_WARNING_AS_ERROR,
# which the presets and CI turn on: a packager's newer compiler may warn about something new, and
# that must not break a release build.
function(caliber_set_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
  endif()
endfunction()
