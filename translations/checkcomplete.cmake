# SPDX-License-Identifier: GPL-3.0-or-later
# Test: every text in the code has its Japanese and German translation. Runs
# lupdate over the sources into copies of the .ts files (the originals stay as
# they are) and fails, naming them, on texts that are new or unfinished there.
# Called as: cmake -DLUPDATE=... -DINCLUDE=root -DSOURCE_LIST=... -DTS_FILES=a.ts;b.ts -DWORK=dir
#                  [-DALIASES=lupdate's -tr-function-alias] -P checkcomplete.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(STRINGS "${SOURCE_LIST}" sources)
set(copies "")
foreach(ts ${TS_FILES})
  get_filename_component(name "${ts}" NAME)
  file(COPY_FILE "${ts}" "${WORK}/${name}")
  list(APPEND copies "${WORK}/${name}")
endforeach()
set(alias_options "")
if(ALIASES)
  set(alias_options -tr-function-alias "${ALIASES}")
endif()
execute_process(COMMAND "${LUPDATE}" -silent -locations none ${alias_options} -I "${INCLUDE}" ${sources} -ts ${copies}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${result})")
endif()
set(missing "")
foreach(copy ${copies})
  file(READ "${copy}" text)
  # A source's comment for the translator (extracomment) may stand before its translation too.
  string(REGEX MATCHALL "<source>[^<]*</source>(\n[^\n]*<(extra)?comment>[^<]*</(extra)?comment>)*\n[^\n]*<translation type=\"unfinished\"" found "${text}")
  foreach(entry ${found})
    string(REGEX REPLACE ".*<source>([^<]*)</source>.*" "\\1" source "${entry}")
    get_filename_component(name "${copy}" NAME)
    list(APPEND missing "${name}: \"${source}\"")
  endforeach()
endforeach()
if(missing)
  list(JOIN missing "\n  " lines)
  message(FATAL_ERROR "Texts without a translation (run the update_translations target, then translate "
                      "them in translations/):\n  ${lines}")
endif()
