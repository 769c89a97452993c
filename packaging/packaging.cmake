# Installation and the Debian package: `cmake --install` puts the programs, the
# desktop entry, the icons, the AppStream metainfo and the adapter's udev rule
# in place; `cpack` (run in the build directory) builds kovra_<version>_<arch>.deb.

include(GNUInstallDirs)

set(KOVRA_APP_ID org.kovra.Kovra)
set(kovra_packaging_dir ${CMAKE_CURRENT_LIST_DIR})

# udev reads /usr/lib/udev/rules.d and /etc/udev/rules.d, not /usr/local: an
# install under another prefix places the rule there for a packager to move.
set(KOVRA_UDEV_RULES_DIR "lib/udev/rules.d" CACHE STRING "Where the udev rule is installed, relative to the prefix")
set(KOVRA_PACKAGE_MAINTAINER "Kovra developers <kovra@example.org>" CACHE STRING "Maintainer field of the .deb")

foreach(program kovra kovra-cli kovra-light-emulator)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES ${kovra_packaging_dir}/${KOVRA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${kovra_packaging_dir}/${KOVRA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The PNG sizes are rendered from the same SVG once, by packaging/render-icons,
# so the build needs no SVG renderer.
install(FILES ${CMAKE_SOURCE_DIR}/editor/art/app-icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${KOVRA_APP_ID}.svg)
install(DIRECTORY ${kovra_packaging_dir}/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        FILES_MATCHING PATTERN "*.png")

install(FILES ${kovra_packaging_dir}/70-kovra.rules DESTINATION ${KOVRA_UDEV_RULES_DIR})

# The desktop entry and the metainfo are checked by the validators desktop
# programs and software centres use (packages desktop-file-utils, appstream).
find_program(KOVRA_DESKTOP_FILE_VALIDATE desktop-file-validate)
if(KOVRA_DESKTOP_FILE_VALIDATE)
  add_test(NAME packaging_desktop_entry
           COMMAND ${KOVRA_DESKTOP_FILE_VALIDATE} ${kovra_packaging_dir}/${KOVRA_APP_ID}.desktop)
endif()
find_program(KOVRA_APPSTREAMCLI appstreamcli)
if(KOVRA_APPSTREAMCLI)
  add_test(NAME packaging_metainfo
           COMMAND ${KOVRA_APPSTREAMCLI} validate --no-net ${kovra_packaging_dir}/${KOVRA_APP_ID}.metainfo.xml)
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kovra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kovra developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the programmable school LED light")
# Lines kept under 80 characters, as dpkg shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kovra composes programs for the programmable LED light used in schools:"
  "colour steps with times, repeat markers and sensor settings. It saves and"
  "opens .dat program files, sends the program to the light over its USB serial"
  "adapter (Prolific PL2303), starts and stops it, and prints a one-page report."
  "."
  "The package lets the user logged in at the computer use the adapter without"
  "joining a group, and keeps ModemManager away from it.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kovra)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KOVRA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries come from dpkg-shlibdeps (package dpkg-dev); the platform
# plugins are loaded at run time, so no library dependency names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows are laid out for the widths of Arial, Arial Narrow and MS
# PGothic, which Liberation Sans, Liberation Sans Narrow and IPA PGothic match
# (a bare system has only DejaVu Sans, wider: labels are cut off); IPA also
# gives the "エラー：" messages their Japanese glyphs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${kovra_packaging_dir}/debian/postinst ${kovra_packaging_dir}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
