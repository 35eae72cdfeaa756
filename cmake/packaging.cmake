# Packages: `cpack -G DEB` on Debian and its kin, `cpack -G ZIP` in the Windows build.
set(CALIBER_PACKAGE_MAINTAINER "the caliber authors" CACHE STRING
  "Maintainer field of the .deb (Debian wants \"Name <email>\")")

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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CALIBER_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read by CPack for each generator: only the DEB one lays the files out the Debian way.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_generator.cmake)

include(CPack)
