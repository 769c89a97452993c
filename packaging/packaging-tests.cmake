# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the licence marking, the manual pages and the Debian package; the
# scripts they run are in tests/packaging/.

set(kovra_packaging_tests ${CMAKE_SOURCE_DIR}/tests/packaging)

# Every tracked source file starts with its SPDX line (scripts/spdx adds it).
# Only in a git checkout: the list of files is git's.
find_program(KOVRA_GIT git)
if(KOVRA_GIT AND EXISTS ${CMAKE_SOURCE_DIR}/.git)
  add_test(NAME packaging_spdx COMMAND ${CMAKE_SOURCE_DIR}/scripts/spdx --check)
endif()

# The programs whose pages are compared with their --help, and which the
# package must hold; a test whose program is not built yet is "Not Run".
set(kovra_packaged_programs)
foreach(program kovra kovra-cli kovra-light-emulator)
  if(TARGET ${program})
    list(APPEND kovra_packaged_programs $<TARGET_FILE:${program}>)
  endif()
endforeach()

# Documentation is judged once, in the ordinary build, not again under the sanitizers.
if(kovra_packaged_programs AND NOT KOVRA_INSTRUMENTED)
  add_test(NAME packaging_manpages
           COMMAND ${kovra_packaging_tests}/manpage-options ${kovra_packaging_dir}/man ${kovra_packaged_programs})
  set_tests_properties(packaging_manpages PROPERTIES REQUIRED_FILES "${kovra_packaged_programs}")
endif()

# The package as apt would install it, judged by lintian. Only for the build
# the package is made from: an instrumented build (sanitizers, fuzzing) lacks
# the hardening lintian asks for, and nobody ships it. cpack strips the
# programs and asks dpkg-shlibdeps about them, and lintian reads the whole
# package: the test runs alone, so timed tests beside it keep their pace.
if(KOVRA_HARDENED AND kovra_packaged_programs)
  add_test(NAME packaging_lintian
           COMMAND ${kovra_packaging_tests}/lintian-check ${CMAKE_BINARY_DIR} ${CMAKE_CPACK_COMMAND})
  set_tests_properties(packaging_lintian PROPERTIES
    REQUIRED_FILES "${kovra_packaged_programs}"
    SKIP_RETURN_CODE 77
    RUN_SERIAL TRUE
    TIMEOUT 900)
endif()
