# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSCDOC=... -DGZIP=... -DSOURCE=x.1.scd -DOUTPUT=x.1.gz -DVERSION=1.0
#       [-DDATE_EPOCH=seconds] -P build-manpage.cmake
# One manual page: the version filled in, scdoc to roff, gzip -9n.

string(REGEX REPLACE "\\.gz$" "" roff "${OUTPUT}")
set(filled "${roff}.scd")
set(PROJECT_VERSION "${VERSION}")
configure_file("${SOURCE}" "${filled}" @ONLY)

# scdoc dates the page with SOURCE_DATE_EPOCH when it is set.
if(DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} "${DATE_EPOCH}")
endif()
execute_process(COMMAND "${SCDOC}" INPUT_FILE "${filled}" OUTPUT_FILE "${roff}"
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE "${roff}")
  message(FATAL_ERROR "scdoc failed on ${SOURCE}:\n${errors}")
endif()
# -n leaves the name and time out of the gzip header, so the bytes repeat.
execute_process(COMMAND "${GZIP}" -9nf "${roff}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${roff}")
endif()
