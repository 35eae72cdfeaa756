# CPack's per-generator settings (CPACK_PROJECT_CONFIG_FILE).
if(CPACK_GENERATOR STREQUAL "DEB")
  # The changelog's entries are signed by the package's maintainer, so a maintainer given to
  # cpack -D signs them too.
  set(CPACK_CUSTOM_INSTALL_VARIABLES "CALIBER_DEBIAN_LAYOUT=TRUE"
      "CALIBER_DEBIAN_MAINTAINER=${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
endif()
