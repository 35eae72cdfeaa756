# Runs at the end of the installation into the .deb's staging tree (CALIBER_DEBIAN_LAYOUT, set by
# packaging.cmake for the DEB generator only) and lays the files out as Debian's own tools would:
#  - manual pages compressed with `gzip -9n` (no name, no time stamp, so the package is
#    reproducible);
#  - the licence under the name Debian gives it, /usr/share/doc/<package>/copyright;
#  - the changelog in Debian's format as changelog.gz, the name of a native package's changelog;
#  - other documentation of more than 4 KiB compressed as well;
#  - no .comment section in the program: it only names the compiler of each object file (and
#    CPACK_STRIP_FILES's plain strip keeps it).
if(NOT CALIBER_DEBIAN_LAYOUT)
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake)

function(caliber_staged_dir out relative)
  cmake_path(ABSOLUTE_PATH relative BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE dir)
  set(${out} "$ENV{DESTDIR}${dir}" PARENT_SCOPE)
endfunction()

function(caliber_gzip file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
endfunction()

caliber_staged_dir(man_dir "${caliber_install_mandir}")
caliber_staged_dir(doc_dir "${caliber_install_docdir}")
caliber_staged_dir(bin_dir "${caliber_install_bindir}")

execute_process(COMMAND "${caliber_objcopy}" --remove-section=.comment "${bin_dir}/caliber"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objcopy failed on ${bin_dir}/caliber")
endif()

file(GLOB_RECURSE pages "${man_dir}/*.[1-9]")
foreach(page IN LISTS pages)
  caliber_gzip("${page}")
endforeach()

file(RENAME "${doc_dir}/LICENSE" "${doc_dir}/copyright")
caliber_write_debian_changelog("${doc_dir}/CHANGELOG.md" "${doc_dir}/changelog" caliber
                               "${caliber_version}" "${CALIBER_DEBIAN_MAINTAINER}")
file(REMOVE "${doc_dir}/CHANGELOG.md")
caliber_gzip("${doc_dir}/changelog")
file(GLOB docs LIST_DIRECTORIES false "${doc_dir}/*")
foreach(doc IN LISTS docs)
  file(SIZE "${doc}" size)
  if(NOT doc MATCHES "/copyright$" AND NOT doc MATCHES "\\.gz$" AND size GREATER 4096)
    caliber_gzip("${doc}")
  endif()
endforeach()
