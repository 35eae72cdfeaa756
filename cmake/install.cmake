# What `cmake --install` and the packages put where.
set(caliber_documents README.md LICENSE CHANGELOG.md)
if(WIN32)
  # The Windows package is a folder to unpack anywhere: the program with its README, licence and
  # changelog beside it, with the CR LF line ends that Notepad and every Windows editor expect.
  # The README's links lead only to what the folder holds (cmake/shipped_markdown.cmake).
  install(TARGETS caliber RUNTIME DESTINATION .)
  include(cmake/shipped_markdown.cmake)
  foreach(document IN LISTS caliber_documents)
    caliber_ship_markdown(${document} ${PROJECT_BINARY_DIR}/crlf/${document} README.md=README.md
                          LICENSE=LICENSE CHANGELOG.md=CHANGELOG.md docs/ja/guide.md=guide-ja.txt)
    install(FILES ${PROJECT_BINARY_DIR}/crlf/${document} DESTINATION .)
  endforeach()
  # The Japanese guide is for those who only double-click: a .txt that Notepad opens, with the
  # byte-order mark that makes older Notepads read it as UTF-8 rather than the ANSI code page.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS docs/ja/guide.md)
  file(READ docs/ja/guide.md text)
  string(REGEX REPLACE "\r?\n" "\r\n" text "${text}")
  string(ASCII 239 187 191 utf8_bom)
  file(WRITE ${PROJECT_BINARY_DIR}/crlf/guide-ja.txt "${utf8_bom}${text}")
  install(FILES ${PROJECT_BINARY_DIR}/crlf/guide-ja.txt DESTINATION .)
else()
  install(TARGETS caliber RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The manual pages, English and Japanese (UTF-8), with the project's version filled in.
  configure_file(man/caliber.1.in man/caliber.1 @ONLY)
  configure_file(man/ja/caliber.1.in man/ja/caliber.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/caliber.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/man/ja/caliber.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
  install(FILES ${caliber_documents} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES docs/ja/guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME guide-ja.md)
  include(cmake/completions.cmake)
  # Only while CPack builds the .deb (see packaging.cmake): the files as Debian lays them out.
  install(CODE "set(caliber_install_mandir [[${CMAKE_INSTALL_MANDIR}]])
set(caliber_install_docdir [[${CMAKE_INSTALL_DOCDIR}]])
set(caliber_install_bindir [[${CMAKE_INSTALL_BINDIR}]])
set(caliber_version [[${PROJECT_VERSION}]])
set(caliber_objcopy [[${CMAKE_OBJCOPY}]])")
  install(SCRIPT cmake/debian_layout.cmake)
endif()
