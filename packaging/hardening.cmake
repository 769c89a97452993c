# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian builds its own packages with (dpkg-buildflags on
# Debian 12): stack protector, fortified libc calls, read-only relocations
# bound at start-up. lintian looks for them in the packaged programs.
#
# Included from packaging.cmake, after every folder has made its targets, so
# the flags are set on each target rather than on the directories. They go on
# every target (the libraries end up in the programs; the tests then run what
# is shipped), but never on an instrumented build: ASan wants its own stack
# checks and intercepts the libc calls _FORTIFY_SOURCE would replace.

option(KOVRA_HARDENING "Build with Debian's hardening flags (never together with sanitizers)" ON)

set(KOVRA_INSTRUMENTED OFF)
if(KOVRA_SANITIZE OR KOVRA_FUZZ OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(KOVRA_INSTRUMENTED ON)
endif()

set(KOVRA_HARDENED OFF)
if(KOVRA_HARDENING AND NOT KOVRA_INSTRUMENTED AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
   AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(KOVRA_HARDENED ON)
endif()

function(kovra_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kovra_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

if(KOVRA_HARDENED)
  kovra_collect_targets(${CMAKE_SOURCE_DIR} kovra_all_targets)
  foreach(target IN LISTS kovra_all_targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    target_compile_options(${target} PRIVATE -fstack-protector-strong)
    # glibc only fortifies optimised code and warns about it otherwise; a
    # _FORTIFY_SOURCE already in the flags (dpkg-buildflags) is left alone.
    if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
      target_compile_definitions(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    endif()
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      target_link_options(${target} PRIVATE LINKER:-z,relro,-z,now)
    endif()
  endforeach()
endif()
