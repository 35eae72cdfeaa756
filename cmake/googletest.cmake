# GoogleTest for the tests: the installed package, or a build of its sources with this build's own
# compiler where CALIBER_GOOGLETEST_SOURCE_DIR names them. A cross build needs the latter, since
# the installed libraries are for the build machine's processor; Debian ships the sources in
# /usr/src/googletest (package googletest, which libgtest-dev pulls in).
# Sets caliber_googletest_found, and caliber_googletest_missing to say why it is not.
set(CALIBER_GOOGLETEST_SOURCE_DIR "" CACHE PATH
  "GoogleTest sources to build with this build's compiler instead of finding the installed package")

set(caliber_googletest_found FALSE)
if(CALIBER_GOOGLETEST_SOURCE_DIR)
  if(EXISTS ${CALIBER_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    set(BUILD_GMOCK OFF)
    set(INSTALL_GTEST OFF)
    # SYSTEM: its headers are not held to this project's warnings.
    add_subdirectory(${CALIBER_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest
                     EXCLUDE_FROM_ALL SYSTEM)
    # Someone else's code: a new warning there must not stop the build.
    set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    set(caliber_googletest_found TRUE)
  else()
    set(caliber_googletest_missing
        "CALIBER_GOOGLETEST_SOURCE_DIR (${CALIBER_GOOGLETEST_SOURCE_DIR}) holds no GoogleTest sources")
  endif()
else()
  find_package(GTest)
  if(GTest_FOUND)
    set(caliber_googletest_found TRUE)
  elseif(CMAKE_DISABLE_FIND_PACKAGE_GTest)
    set(caliber_googletest_missing "GoogleTest is hidden by CMAKE_DISABLE_FIND_PACKAGE_GTest")
  else()
    set(caliber_googletest_missing "GoogleTest was not found (Debian: apt-get install libgtest-dev)")
  endif()
endif()
