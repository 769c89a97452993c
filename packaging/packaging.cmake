# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the Debian package: `cmake --install` puts the programs, the
# desktop entry, the icons, the AppStream metainfo, the adapter's udev rule,
# the manual pages and the copyright notice in place; `cpack` (run in the build
# directory) builds kovra_<version>-<revision>_<arch>.deb.

include(GNUInstallDirs)

set(KOVRA_APP_ID org.kovra.Kovra)
set(kovra_packaging_dir ${CMAKE_CURRENT_LIST_DIR})

# udev reads /usr/lib/udev/rules.d and /etc/udev/rules.d, not /usr/local: an
# install under another prefix places the rule there for a packager to move.
set(KOVRA_UDEV_RULES_DIR "lib/udev/rules.d" CACHE STRING "Where the udev rule is installed, relative to the prefix")
set(KOVRA_PACKAGE_MAINTAINER "Kovra developers <kovra@example.org>" CACHE STRING "Maintainer field of the .deb")

# The newest entry of the Debian changelog gives the package's revision (the
# "1" of 1.0-1; the upstream part is the project's version) and the date the
# manual pages carry.
file(STRINGS ${kovra_packaging_dir}/debian/changelog kovra_changelog_top LIMIT_COUNT 1)
if(kovra_changelog_top MATCHES "^kovra \\(([^)]+)-([^)-]+)\\)")
  set(KOVRA_CHANGELOG_VERSION ${CMAKE_MATCH_1})
  set(KOVRA_PACKAGE_REVISION ${CMAKE_MATCH_2})
else()
  message(FATAL_ERROR "packaging/debian/changelog must begin with \"kovra (VERSION-REVISION) ...\"")
endif()
if(NOT KOVRA_CHANGELOG_VERSION STREQUAL PROJECT_VERSION)
  message(WARNING "packaging/debian/changelog starts with version ${KOVRA_CHANGELOG_VERSION}, the project is "
                  "${PROJECT_VERSION}: add an entry for it (the packaging test fails until then)")
endif()
file(STRINGS ${kovra_packaging_dir}/debian/changelog kovra_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
set(KOVRA_PACKAGE_DATE_EPOCH "")
if(kovra_changelog_trailer MATCHES ">  (.+)$")
  execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%s OUTPUT_VARIABLE KOVRA_PACKAGE_DATE_EPOCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()

include(${kovra_packaging_dir}/hardening.cmake)

foreach(program kovra kovra-cli kovra-light-emulator)
  if(NOT TARGET ${program})
    continue()
  endif()
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # A stripping install (cpack, `cmake --install --strip`) drops the symbols
  # but keeps the compilers' .comment notes; remove them too, as dh_strip does.
  if(CMAKE_STRIP)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endif()
endforeach()

# The desktop entry registers no MIME type for .dat: the files have no header,
# so a type matched on the name alone would take other programs' .dat files
# from them in the file manager. The entry still passes a file it is given
# (Exec=kovra %f), for "Open With" and for launchers.
install(FILES ${kovra_packaging_dir}/${KOVRA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${kovra_packaging_dir}/${KOVRA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The PNG sizes are rendered from the same SVG once, by packaging/render-icons,
# so the build needs no SVG renderer.
install(FILES ${CMAKE_SOURCE_DIR}/editor/look/art/app-icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${KOVRA_APP_ID}.svg)
install(DIRECTORY ${kovra_packaging_dir}/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        FILES_MATCHING PATTERN "*.png")

install(FILES ${kovra_packaging_dir}/70-kovra.rules DESTINATION ${KOVRA_UDEV_RULES_DIR})

include(${kovra_packaging_dir}/manpages.cmake)

# /usr/share/doc/kovra: the copyright in Debian's machine-readable format
# (which points at the GPL in /usr/share/common-licenses rather than shipping
# LICENSE again) and the Debian changelog, gzipped -9n as Debian wants it.
set(kovra_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/kovra)
find_program(KOVRA_GZIP gzip)
set(kovra_changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${kovra_changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E copy ${kovra_packaging_dir}/debian/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
  COMMAND ${KOVRA_GZIP} -9nf ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
  DEPENDS ${kovra_packaging_dir}/debian/changelog
  COMMENT "Debian changelog"
  VERBATIM)
add_custom_target(kovra_changelog ALL DEPENDS ${kovra_changelog_gz})
install(FILES ${kovra_packaging_dir}/debian/copyright ${kovra_changelog_gz} DESTINATION ${kovra_doc_dir})
# The one lintian warning the package keeps on purpose, said where lintian
# reads it; the reason is in the file.
install(FILES ${kovra_packaging_dir}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME kovra)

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

include(${kovra_packaging_dir}/packaging-tests.cmake)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kovra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kovra developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the programmable school LED light")
# Lines kept under 80 characters, as dpkg shows them; CPack writes the empty
# line between the paragraphs as " .".
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kovra composes programs for the programmable LED light used in schools:"
  "colour steps with times, repeat markers and sensor settings. It saves and"
  "opens .dat program files, sends the program to the light over its USB serial"
  "adapter (Prolific PL2303), starts and stops it, and prints a one-page report."
  ""
  "The package also holds kovra-cli, which does the same from a terminal, and"
  "kovra-light-emulator, which stands in for a light to try Kovra without one."
  "It lets the user logged in at the computer use the adapter without joining a"
  "group, and keeps ModemManager away from it.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kovra)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KOVRA_PACKAGE_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KOVRA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries come from dpkg-shlibdeps (package dpkg-dev); the platform
# plugins are loaded at run time, so no library dependency names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows are laid out for the widths of Arial, Arial Narrow and MS
# PGothic, which Liberation Sans, Liberation Sans Narrow and IPA PGothic match
# (a bare system has only DejaVu Sans, wider: labels are cut off); IPA also
# gives the "エラー：" messages their Japanese glyphs. The editor's own
# Japanese and German texts are built into it; Qt's (the standard buttons of
# its dialogs) come from qt6-translations-l10n, loaded at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${kovra_packaging_dir}/debian/postinst ${kovra_packaging_dir}/debian/postrm)
# Maintainer scripts 0755 and md5sums 0644, whatever the source tree's modes.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Folders 0755 whatever the umask of whoever builds the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
