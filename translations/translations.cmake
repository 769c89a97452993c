# SPDX-License-Identifier: GPL-3.0-or-later
# The windows' texts in Japanese and German. The .ts files here are the
# sources: lrelease compiles them into the target's resources (:/i18n/kovra_ja.qm,
# :/i18n/kovra_de.qm) on every build, and only the update_translations target
# (or <target>_lupdate) runs lupdate, which rewrites them from the code.
# Qt6::LinguistTools is found by the top-level CMakeLists.

function(kovra_add_translations target)
  # Everything that shows text in the editor; kovra-cli's own words stay English.
  set(root ${CMAKE_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS
    ${root}/controls/*.cpp ${root}/controls/*.h
    ${root}/editor/*/*.cpp ${root}/editor/*/*.h
    ${root}/report/*.cpp ${root}/report/*.h
    ${root}/link/*.cpp ${root}/link/*.h
    ${root}/app/kovra_main.cpp)
  qt_add_translations(${target}
    TS_FILES ${root}/translations/kovra_ja.ts ${root}/translations/kovra_de.ts
    SOURCES ${sources}
    INCLUDE_DIRECTORIES ${root}
    # No line numbers: a .ts file changes only when a text does. The report's
    # words are listed in standard C++ (report/reportwordlist.cpp).
    LUPDATE_OPTIONS -locations none -tr-function-alias QT_TRANSLATE_NOOP3+=reportWord
    LRELEASE_OPTIONS -silent)

  # A text added to the code without its translations fails this test.
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_translated_sources.txt)
  list(JOIN sources "\n" lines)
  file(GENERATE OUTPUT ${list_file} CONTENT "${lines}\n")
  add_test(NAME translations_complete
    COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate> -DINCLUDE=${root} -DSOURCE_LIST=${list_file}
            -DALIASES=QT_TRANSLATE_NOOP3+=reportWord
            "-DTS_FILES=${root}/translations/kovra_ja.ts;${root}/translations/kovra_de.ts"
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/translations_check
            -P ${root}/translations/checkcomplete.cmake)
endfunction()
