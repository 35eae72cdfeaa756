# Packages: `cpack -G DEB` on Debian and its kin, `cpack -G ZIP` in the Windows build.
set(caliber_default_maintainer "the caliber authors")
set(CALIBER_PACKAGE_MAINTAINER "${caliber_default_maintainer}" CACHE STRING
  "Maintainer field of the .deb (Debian wants \"Name <email>\")")

# The maintainer who signs the package, as dch finds one: DEBFULLNAME and DEBEMAIL, read at each
# configure, unless the packager names one here. A CPACK_DEBIAN_PACKAGE_MAINTAINER given with -D
# (or to cpack -D) is the packager's last word and is left alone.
if(NOT DEFINED CPACK_DEBIAN_PACKAGE_MAINTAINER)
  if(NOT CALIBER_PACKAGE_MAINTAINER STREQUAL "${caliber_default_maintainer}")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CALIBER_PACKAGE_MAINTAINER}")
  elseif(NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${caliber_default_maintainer}")
  endif()
endif()
if(NOT WIN32)
  message(STATUS "caliber: the .deb's maintainer: ${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
endif()

# Packages built twice from the same commit are the same bytes: every time stamp in them (the
# members of the .deb and the zip, the Windows executable's header) is SOURCE_DATE_EPOCH. Where
# the environment does not give it, the last commit's time does; a source tree without git has
# no such time, and its packages carry the times of the build. The value is fixed here, at
# configure time, because the build and cpack run later in environments of their own.
set(caliber_source_date_epoch "$ENV{SOURCE_DATE_EPOCH}")
if(caliber_source_date_epoch STREQUAL "")
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --show-toplevel --git-path logs/HEAD
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE git_paths OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    string(REPLACE "\n" ";" git_paths "${git_paths}")
    list(LENGTH git_paths git_path_count)
    if(status EQUAL 0 AND git_path_count EQUAL 2)
      list(GET git_paths 0 git_top)
      list(GET git_paths 1 git_head_log)
      file(REAL_PATH "${git_top}" git_top)
      file(REAL_PATH "${PROJECT_SOURCE_DIR}" source_top)
    endif()
    # Only caliber's own repository dates caliber: a source tree unpacked inside another one
    # (a distribution's packaging repository) is not dated by that one's commits.
    if(DEFINED git_top AND git_top STREQUAL source_top)
      execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
                      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                      OUTPUT_VARIABLE caliber_source_date_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE status ERROR_QUIET)
      if(NOT status EQUAL 0 OR NOT caliber_source_date_epoch MATCHES "^[0-9]+$")
        set(caliber_source_date_epoch "")
      endif()
      # A new commit, checkout or reset moves the date, so it configures again.
      cmake_path(ABSOLUTE_PATH git_head_log BASE_DIRECTORY "${PROJECT_SOURCE_DIR}")
      if(EXISTS "${git_head_log}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${git_head_log}")
      endif()
    endif()
  endif()
endif()
if(NOT caliber_source_date_epoch STREQUAL "")
  message(STATUS "caliber: SOURCE_DATE_EPOCH ${caliber_source_date_epoch}")
  # cpack_generator.cmake puts it in cpack's environment.
  set(CPACK_CALIBER_SOURCE_DATE_EPOCH "${caliber_source_date_epoch}")
  # The link is the step of the build whose output holds a time (ld writes it into a PE header);
  # the compiler would take it only for __DATE__ and __TIME__, which the sources do not use.
  get_property(link_launcher GLOBAL PROPERTY RULE_LAUNCH_LINK)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK
    "\"${CMAKE_COMMAND}\" -E env SOURCE_DATE_EPOCH=${caliber_source_date_epoch} ${link_launcher}")
endif()

set(CPACK_PACKAGE_NAME caliber)
set(CPACK_PACKAGE_VENDOR "the caliber authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bullet caliber to diameter in millimetres and back")
# Debian shows the lines as they are, so they are kept short.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "caliber converts the caliber of a bullet, a caliber number in hundredths of"
  "an inch, to the bullet's diameter in millimetres, and a diameter back to a"
  "caliber number. It is an interactive console program whose texts are"
  "Japanese. It reads its entries from standard input, so it also converts"
  "whole files of entries.")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)  # named caliber-<version>-win64.zip by CPack's defaults
else()
  set(CPACK_GENERATOR DEB)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # caliber_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libedit is loaded only to edit at a terminal, so dpkg-shlibdeps does not see it: recommended
# by the name of the package that holds its soname (libedit.so.2: libedit2).
if(caliber_line_editing)
  string(REGEX REPLACE "^(lib.*)\\.so\\.([0-9]+)$" "\\1\\2" CPACK_DEBIAN_PACKAGE_RECOMMENDS
         "${caliber_libedit_soname}")
endif()
# Read by CPack for each generator: only the DEB one lays the files out the Debian way.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_generator.cmake)

include(CPack)
# The Windows installer, a target of its own beside CPack's zip.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/msi.cmake)
endif()
