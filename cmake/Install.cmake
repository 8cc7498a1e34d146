# SPDX-License-Identifier: MIT
# Install rules for `cmake --install` and the Debian package. Every destination
# is relative to the prefix, so that PELVORO_DATADIR (compiled into
# pelvoro-lookup and written into the desktop entry) is where the table lands.

set(PELVORO_APP_ID org.brellwick.Pelvoro)
# Lower case, as Debian names the doc folder after the package.
set(PELVORO_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/pelvoro")
set(PELVORO_SCREENSHOT_URL "" CACHE STRING
    "Web address of docs/screenshot.png for the AppStream metainfo (AppStream takes no relative path)")

install(TARGETS pelvoro-lookup RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES data/SupportFile_CJ3.txt data/characters.tsv
        DESTINATION "${CMAKE_INSTALL_DATADIR}/pelvoro")
install(FILES LICENSE DESTINATION "${PELVORO_DOCDIR}")
install(FILES data/README.md DESTINATION "${PELVORO_DOCDIR}/data")
install(FILES README.md DESTINATION "${PELVORO_DOCDIR}" OPTIONAL)
install(FILES docs/man/pelvoro-lookup.1 DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# Configured even without the window, so that the validators can check them.
configure_file(packaging/${PELVORO_APP_ID}.desktop.in
               "${PROJECT_BINARY_DIR}/packaging/${PELVORO_APP_ID}.desktop" @ONLY)
if(PELVORO_SCREENSHOT_URL)
  string(CONCAT PELVORO_SCREENSHOTS
         "  <screenshots>\n"
         "    <screenshot type=\"default\">\n"
         "      <caption>The main window listing the characters of a code</caption>\n"
         "      <image>${PELVORO_SCREENSHOT_URL}</image>\n"
         "    </screenshot>\n"
         "  </screenshots>")
else()
  set(PELVORO_SCREENSHOTS "")
endif()
configure_file(packaging/${PELVORO_APP_ID}.metainfo.xml.in
               "${PROJECT_BINARY_DIR}/packaging/${PELVORO_APP_ID}.metainfo.xml" @ONLY)

if(TARGET Pelvoro)
  install(PROGRAMS $<TARGET_FILE:Pelvoro> DESTINATION "${CMAKE_INSTALL_BINDIR}" RENAME pelvoro)
  # install(PROGRAMS) does not strip as install(TARGETS) does; --strip and CPack ask for it.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\"
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pelvoro\")
    endif()")
  install(FILES docs/man/pelvoro.1 DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES "${PROJECT_BINARY_DIR}/packaging/${PELVORO_APP_ID}.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${PROJECT_BINARY_DIR}/packaging/${PELVORO_APP_ID}.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  install(DIRECTORY res/icons/hicolor DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
  install(FILES res/icons/pelvoro.svg
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/Packaging.cmake")
