# What `cmake --install` and the packages put where.
if(WIN32)
  # The Windows package is a folder to unpack anywhere: the program with its README and licence
  # beside it.
  install(TARGETS caliber RUNTIME DESTINATION .)
  install(FILES README.md LICENSE DESTINATION .)
else()
  install(TARGETS caliber RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The manual pages, English and Japanese (UTF-8), with the project's version filled in.
  configure_file(man/caliber.1.in man/caliber.1 @ONLY)
  configure_file(man/ja/caliber.1.in man/ja/caliber.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/caliber.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/man/ja/caliber.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
  install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # Only while CPack builds the .deb (see packaging.cmake): the files as Debian lays them out.
  install(CODE "set(caliber_install_mandir [[${CMAKE_INSTALL_MANDIR}]])
set(caliber_install_docdir [[${CMAKE_INSTALL_DOCDIR}]])")
  install(SCRIPT cmake/debian_layout.cmake)
endif()
