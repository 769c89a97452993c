# SPDX-License-Identifier: GPL-3.0-or-later
# Manual pages: written in scdoc(5) in packaging/man/, turned into roff and
# gzipped (-9n, as Debian wants them) by every build, installed in man1.
#
# scdoc rather than help2man: kovra-cli's help is a table of commands, which
# help2man folds into one paragraph, and the emulator has no --version. The
# pages are kept in step with the programs by a test (packaging_manpages) that
# looks for every option each --help lists in the page.
#
# Expects KOVRA_PACKAGE_DATE_EPOCH (the date of the newest changelog entry):
# the pages carry that date, so a rebuild gives the same bytes.

set(kovra_manpages kovra kovra-cli kovra-light-emulator)

find_program(KOVRA_SCDOC scdoc)
find_program(KOVRA_GZIP gzip)
if(NOT KOVRA_SCDOC OR NOT KOVRA_GZIP)
  message(STATUS "scdoc or gzip not found: the manual pages are not built (./scripts/deps installs scdoc)")
  return()
endif()

set(kovra_man_dir ${CMAKE_BINARY_DIR}/packaging/man)
set(kovra_man_outputs)
foreach(program IN LISTS kovra_manpages)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(source ${kovra_packaging_dir}/man/${program}.1.scd)
  set(page ${kovra_man_dir}/${program}.1.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DSCDOC=${KOVRA_SCDOC} -DGZIP=${KOVRA_GZIP} -DSOURCE=${source} -DOUTPUT=${page}
            -DVERSION=${PROJECT_VERSION} -DDATE_EPOCH=${KOVRA_PACKAGE_DATE_EPOCH}
            -P ${kovra_packaging_dir}/build-manpage.cmake
    DEPENDS ${source} ${kovra_packaging_dir}/build-manpage.cmake
    COMMENT "Manual page ${program}(1)"
    VERBATIM)
  list(APPEND kovra_man_outputs ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(kovra_manpages ALL DEPENDS ${kovra_man_outputs})
