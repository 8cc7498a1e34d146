# SPDX-License-Identifier: MIT
# The Debian package, built with `cpack -G DEB` in the build folder.

# PELVORO_MAINTAINER (CMakeLists.txt) names whoever publishes the package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelvoro)
set(CPACK_PACKAGE_VENDOR Brellwick)
set(CPACK_PACKAGE_CONTACT "${PELVORO_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# The synopsis, then the long description; Debian wants lines of 80 columns at most.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cangjie code lookup for Traditional Chinese")
set(CPACK_PACKAGE_DESCRIPTION
    "Type one to five Cangjie code letters and the window lists at once the
characters whose code is the input (same code), holds it as one run (ordered
code) or holds all its letters in any order (near code), narrowed by stroke
count. The command-line tool pelvoro-lookup answers the same questions as text
or JSON.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

# The package installs exactly where the build was configured to, because the
# data folder is compiled into pelvoro-lookup and written into the desktop entry.
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "The Debian package installs under ${CMAKE_INSTALL_PREFIX}; "
                 "configure with -DCMAKE_INSTALL_PREFIX=/usr for one to distribute")
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PELVORO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps adds the libraries the programs link (Qt 6, the C++ runtime).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET Pelvoro)
  # The window's faces: Kai and Ming for the characters, Liberation for Arial.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-ukai, fonts-arphic-uming, fonts-liberation2")
  # Qt's Wayland platform plugin, for a Wayland session without an X server; Hanazono, the
  # face that has the characters of the Unicode extensions that the Ming and Kai faces lack.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-hanazono")
endif()

include(CPack)
