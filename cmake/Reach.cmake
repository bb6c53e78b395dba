# The reach report's link (scripts/unreached): the client takes every object of the game-code
# libraries it links, not only those it needs, and the linker then drops each function section
# that nothing the client runs refers to and names it. A function of an object that no one needs
# would otherwise never be seen at all. Libraries the client does not link (tools' and tests'
# own) are not its code and stay out.
set(qvr_reach_folders screens ui app startup platform player data base fx battle)

# The game-code libraries that `target` links, directly or through others.
function(qvr_reach_closure target out)
  set(seen ${${out}})
  set(links "")
  get_target_property(own ${target} LINK_LIBRARIES)
  get_target_property(public ${target} INTERFACE_LINK_LIBRARIES)
  foreach(item IN LISTS own public)
    if(item AND TARGET ${item} AND NOT item IN_LIST seen)
      get_target_property(type ${item} TYPE)
      list(APPEND seen ${item})
      if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "INTERFACE_LIBRARY")
        qvr_reach_closure(${item} seen)
      endif()
    endif()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

set(qvr_reach_linked "")
qvr_reach_closure(qvr-client qvr_reach_linked)
set(qvr_reach_archives "")
foreach(t IN LISTS qvr_reach_linked)
  get_target_property(type ${t} TYPE)
  if(NOT type STREQUAL "STATIC_LIBRARY")
    continue()
  endif()
  get_target_property(dir ${t} SOURCE_DIR)
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${dir}")
  string(REGEX REPLACE "/.*" "" top "${folder}")
  if(top IN_LIST qvr_reach_folders)
    list(APPEND qvr_reach_archives "$<TARGET_FILE:${t}>")
  endif()
endforeach()
list(JOIN qvr_reach_archives " " qvr_reach_archive_list)
target_link_options(qvr-client PRIVATE
  "SHELL:-Wl,--whole-archive ${qvr_reach_archive_list} -Wl,--no-whole-archive"
  "LINKER:--gc-sections" "LINKER:--print-gc-sections")
