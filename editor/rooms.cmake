# SPDX-License-Identifier: GPL-3.0-or-later
# kovra_editor_room(<room> [FOLDERS <folder>...] DEPENDS <room or target>... [EXTRA <file>...])
#
# Makes the static library kovra_editor_<room> of the sources in editor/<room>/
# (or the FOLDERS given). DEPENDS names earlier rooms (or other targets); a room
# may include the headers of its own folders and of the rooms it depends on,
# directly or through them, and nothing else of the editor. Rooms are made in
# order, so a room can only depend on one made before it: no cycles.
function(kovra_editor_room room)
  cmake_parse_arguments(R "" "" "FOLDERS;DEPENDS;EXTRA" ${ARGN})
  if(NOT R_FOLDERS)
    set(R_FOLDERS ${room})
  endif()
  set(sources "")
  set(allowed ${R_FOLDERS})
  set(links "")
  foreach(folder ${R_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(dep ${R_DEPENDS})
    get_property(dep_folders GLOBAL PROPERTY KOVRA_EDITOR_ROOM_${dep})
    if(dep_folders)
      list(APPEND allowed ${dep_folders})
      list(APPEND links kovra_editor_${dep})
    else()
      list(APPEND links ${dep})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES allowed)

  # The direction of dependencies, checked on every configure.
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^#include \"editor/")
    foreach(line ${includes})
      string(REGEX MATCH "editor/([a-z]+)/" _ "${line}")
      set(used ${CMAKE_MATCH_1})
      if(NOT used IN_LIST allowed)
        file(RELATIVE_PATH where ${CMAKE_SOURCE_DIR} ${source})
        message(FATAL_ERROR "${where}: the ${room} room may not use editor/${used}/ "
                            "(it may use: ${allowed})")
      endif()
    endforeach()
  endforeach()

  add_library(kovra_editor_${room} STATIC ${sources} ${R_EXTRA})
  target_include_directories(kovra_editor_${room} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(kovra_editor_${room} PUBLIC ${links} Qt6::Core Qt6::Gui Qt6::Widgets)
  set_property(GLOBAL PROPERTY KOVRA_EDITOR_ROOM_${room} ${allowed})
endfunction()
