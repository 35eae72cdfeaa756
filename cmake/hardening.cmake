# The hardening that Debian's own packages are built with, where the compiler and the linker have
# it: a position-independent executable, stack protection, fortified C library calls and
# read-only relocations bound at start-up. Each flag is tried first, so a compiler without one
# still builds the program; `hardening-check` in CI confirms what the .deb's binary got.
include(CheckCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

check_pie_supported(OUTPUT_VARIABLE caliber_pie_output LANGUAGES CXX)
# A PE executable (Windows) is always relocatable; elsewhere a linker without PIE is worth a line.
if(NOT WIN32 AND NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
  message(STATUS "caliber: the linker makes no position-independent executable: ${caliber_pie_output}")
endif()
check_compiler_flag(CXX -fPIE caliber_has_fpie)
check_compiler_flag(CXX -fstack-protector-strong caliber_has_stack_protector)
if(NOT WIN32)
  # ELF only: the PE linker of MinGW-w64 has no -z options (and marks the executable for address
  # randomization and no-execute data by itself).
  check_linker_flag(CXX LINKER:-z,relro,-z,now caliber_has_relro_now)
endif()

# Applies the flags found above to TARGET, a part of the program.
function(caliber_harden target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    # Compiles with -fPIE and links with -pie (policy CMP0083).
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(caliber_has_relro_now)
      target_link_options(${target} PRIVATE LINKER:-z,relro,-z,now)
    endif()
  elseif(caliber_has_fpie AND NOT WIN32)
    # The libraries only ever go into executables: -fPIE rather than the -fPIC that
    # POSITION_INDEPENDENT_CODE would give, which would make every function interposable and
    # stop the compiler inlining across them.
    target_compile_options(${target} PRIVATE -fPIE)
  endif()
  if(caliber_has_stack_protector)
    target_compile_options(${target} PRIVATE -fstack-protector-strong)
    # Whatever links the protected code needs the runtime of the checks: in the C library on
    # glibc, in libssp that the compiler adds only when linking with the flag on MinGW-w64.
    target_link_options(${target} PUBLIC -fstack-protector-strong)
  endif()
  # _FORTIFY_SOURCE needs the optimizer (the C library warns without it), so Debug builds go
  # without. A level set by the packager's flags is left alone.
  if(NOT MSVC AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
endfunction()
