# SPDX-License-Identifier: MIT
# Install rules for `cmake --install` and the Debian package. Every destination
# is relative to the prefix, so that PELVORO_DATADIR (compiled into
# pelvoro-lookup and written into the desktop entry) is where the table lands.

# Folders made by the install as 755 whatever the umask, so that the package is too.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(PELVORO_APP_ID org.brellwick.Pelvoro)
# Lower case, as Debian names the doc folder after the package.
set(PELVORO_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/pelvoro")
set(PELVORO_SCREENSHOT_URL "" CACHE STRING
    "Web address of docs/screenshot.png for the AppStream metainfo (AppStream takes no relative path)")

install(TARGETS pelvoro-lookup RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES data/SupportFile_CJ3.txt data/characters.tsv data/allcharacters.tsv
        DESTINATION "${CMAKE_INSTALL_DATADIR}/pelvoro")
# Man pages and changelog go in compressed, as Debian wants them. -n leaves the
# name and time out of the gzip header, so that the files do not change from build
# to build.
find_program(PELVORO_GZIP gzip REQUIRED)
set(PELVORO_GZ_DIR "${PROJECT_BINARY_DIR}/gz")
set(gz_files "")
foreach(src docs/man/pelvoro.1 docs/man/pelvoro-lookup.1 packaging/changelog)
  get_filename_component(name "${src}" NAME)
  add_custom_command(OUTPUT "${PELVORO_GZ_DIR}/${name}.gz"
                     COMMAND sh -c "\"$1\" -9n -c \"$2\" > \"$3\"" sh
                             "${PELVORO_GZIP}" "${PROJECT_SOURCE_DIR}/${src}" "${PELVORO_GZ_DIR}/${name}.gz"
                     DEPENDS "${src}"
                     COMMENT "Compressing ${src}" VERBATIM)
  list(APPEND gz_files "${PELVORO_GZ_DIR}/${name}.gz")
endforeach()
add_custom_target(pelvoro-compressed-docs ALL DEPENDS ${gz_files})
file(MAKE_DIRECTORY "${PELVORO_GZ_DIR}")

# copyright carries the MIT licence of LICENSE with the notices of the table's sources.
install(FILES packaging/copyright "${PELVORO_GZ_DIR}/changelog.gz" DESTINATION "${PELVORO_DOCDIR}")
install(FILES data/README.md DESTINATION "${PELVORO_DOCDIR}/data")
install(FILES README.md DESTINATION "${PELVORO_DOCDIR}" OPTIONAL)
install(FILES "${PELVORO_GZ_DIR}/pelvoro-lookup.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# pelvoro-lookup's tab completions (src/cli/CMakeLists.txt), where each shell looks for them:
# bash-completion and fish under every folder of XDG_DATA_DIRS; Debian's zsh in
# vendor-completions for the system's packages and in site-functions for /usr/local.
install(FILES "${PELVORO_BASH_COMPLETION}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(PELVORO_ZSH_COMPLETIONS_DIR "${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions")
else()
  set(PELVORO_ZSH_COMPLETIONS_DIR "${CMAKE_INSTALL_DATADIR}/zsh/site-functions")
endif()
install(FILES "${PELVORO_ZSH_COMPLETION}" DESTINATION "${PELVORO_ZSH_COMPLETIONS_DIR}")
install(FILES "${PELVORO_FISH_COMPLETION}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d")

# Configured even without the window, so that the validators can check them.
configure_file(packaging/${PELVORO_APP_ID}.desktop.in
               "${PROJECT_BINARY_DIR}/packaging/${PELVORO_APP_ID}.desktop" @ONLY)
# The session bus starts the window by its name, as the desktop entry's DBusActivatable asks.
set(PELVORO_BINDIR "${CMAKE_INSTALL_FULL_BINDIR}")
configure_file(packaging/${PELVORO_APP_ID}.service.in
               "${PROJECT_BINARY_DIR}/packaging/${PELVORO_APP_ID}.service" @ONLY)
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
  install(FILES "${PELVORO_GZ_DIR}/pelvoro.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES "${PROJECT_BINARY_DIR}/packaging/${PELVORO_APP_ID}.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${PROJECT_BINARY_DIR}/packaging/${PELVORO_APP_ID}.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  install(FILES "${PROJECT_BINARY_DIR}/packaging/${PELVORO_APP_ID}.service"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/dbus-1/services")
  install(DIRECTORY res/icons/hicolor DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
  install(FILES res/icons/pelvoro.svg
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/Packaging.cmake")
