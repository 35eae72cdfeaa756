# The Windows installer, caliber-<version>-x64.msi: `cmake --build <dir> --target msi` in a
# Windows build, or the package-msi workflow. packaging/windows/build_msi.sh makes it with wixl and
# msitools from packaging/windows/caliber.wxs.in, out of the files the zip holds (installed and
# stripped here as CPack does), so both packages ship the same caliber.exe and texts.
set(caliber_msi ${PROJECT_BINARY_DIR}/caliber-${PROJECT_VERSION}-x64.msi)
set(caliber_msi_files ${PROJECT_BINARY_DIR}/msi/files)
# Dated like the other packages (packaging.cmake); without a date, by the time of configuring.
if(caliber_source_date_epoch STREQUAL "")
  string(TIMESTAMP caliber_msi_epoch "%s" UTC)
else()
  set(caliber_msi_epoch ${caliber_source_date_epoch})
endif()
set(windows_packaging ${PROJECT_SOURCE_DIR}/packaging/windows)
add_custom_command(OUTPUT ${caliber_msi}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${caliber_msi_files}
  # strip writes the time into the executable's header, as cpack's does (cpack_generator.cmake).
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${caliber_msi_epoch}
          ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${caliber_msi_files} --strip
  COMMAND bash ${windows_packaging}/build_msi.sh ${PROJECT_VERSION} ${caliber_msi_epoch}
          ${caliber_msi_files} ${caliber_msi}
  DEPENDS caliber ${windows_packaging}/build_msi.sh ${windows_packaging}/caliber.wxs.in
          ${windows_packaging}/caliber.ico
  COMMENT "The Windows installer ${caliber_msi}"
  VERBATIM)
add_custom_target(msi DEPENDS ${caliber_msi})
