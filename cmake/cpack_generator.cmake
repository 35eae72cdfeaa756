# CPack's per-generator settings (CPACK_PROJECT_CONFIG_FILE).
if(CPACK_GENERATOR STREQUAL "DEB")
  # The changelog's entries are signed by the package's maintainer, so a maintainer given to
  # cpack -D signs them too.
  set(CPACK_CUSTOM_INSTALL_VARIABLES "CALIBER_DEBIAN_LAYOUT=TRUE"
      "CALIBER_DEBIAN_MAINTAINER=${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
endif()
# Every time stamp in the package, as the build's own (packaging.cmake).
if(DEFINED CPACK_CALIBER_SOURCE_DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_CALIBER_SOURCE_DATE_EPOCH}")
endif()
