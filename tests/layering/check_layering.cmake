# Fails when a file includes a floor above its own:
#   app/core      includes nothing of app/settings, home, demo, compare or shell;
#   app/*         includes nothing of app/shell, which wires them and stands above them all;
#   app/demo      (the demonstration screen) is reached by nothing of app/ but the shell, and
#                 reaches nothing of home or compare;
#   platform/     includes nothing of app/;
#   platform/X    (one library) includes of platform/ only its own folder and the folders of the
#                 libraries it links, directly or through them: the order inside platform/ is
#                 the one target_link_libraries in each platform/X/CMakeLists.txt states.
# And when the service registry is used outside app/shell: outside it (tests aside) no file
# includes its header or names ServiceRegistry; every other part is handed its services.
# Run as: cmake -DROOT=<source tree> -P check_layering.cmake
cmake_policy(VERSION 3.16)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(_violations "")

# Reports each include in the files under `folder` whose path matches `forbidden`.
function(forbid folder forbidden)
  file(GLOB_RECURSE _files LIST_DIRECTORIES false
    "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp" "${ROOT}/${folder}/*.cpp"
    "${ROOT}/${folder}/*.cc" "${ROOT}/${folder}/*.def")
  foreach(_file IN LISTS _files)
    file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" _path
             "${_line}")
      if(_path MATCHES "${forbidden}")
        file(RELATIVE_PATH _rel "${ROOT}" "${_file}")
        list(APPEND _violations "${_rel} includes ${_path}")
      endif()
    endforeach()
  endforeach()
  set(_violations "${_violations}" PARENT_SCOPE)
endfunction()

forbid(app/core "^app/(settings|home|demo|compare|shell)/")
foreach(_part settings home demo compare l10n)
  forbid(app/${_part} "^app/shell/")
endforeach()
foreach(_part settings home compare l10n)
  forbid(app/${_part} "^app/demo/")
endforeach()
forbid(app/demo "^app/(home|compare)/")
forbid(platform "^app/")

# The platform libraries: folder, target and the targets of ours it links.
file(GLOB _dirs LIST_DIRECTORIES true "${ROOT}/platform/*")
set(_targets "")
foreach(_dir IN LISTS _dirs)
  if(NOT IS_DIRECTORY "${_dir}" OR NOT EXISTS "${_dir}/CMakeLists.txt")
    continue()
  endif()
  file(READ "${_dir}/CMakeLists.txt" _cmake)
  if(NOT _cmake MATCHES "add_library\\([ \t\n]*([A-Za-z0-9_]+)")
    continue()
  endif()
  set(_target "${CMAKE_MATCH_1}")
  get_filename_component(_folder_${_target} "${_dir}" NAME)
  list(APPEND _targets "${_target}")
  string(REGEX MATCHALL "target_link_libraries\\([ \t\n]*${_target}[^)]*\\)" _calls "${_cmake}")
  set(_words_${_target} "")
  foreach(_call IN LISTS _calls)
    string(REGEX MATCHALL "[A-Za-z0-9_:]+" _words "${_call}")
    list(APPEND _words_${_target} ${_words})
  endforeach()
endforeach()
foreach(_target IN LISTS _targets)
  set(_links_${_target} "")
  foreach(_word IN LISTS _words_${_target})
    if(NOT _word STREQUAL _target AND _word IN_LIST _targets)
      list(APPEND _links_${_target} "${_word}")
    endif()
  endforeach()
endforeach()

# Each library's files may include its own folder and what it reaches through its links.
foreach(_target IN LISTS _targets)
  set(_reached "${_target}")
  set(_todo ${_links_${_target}})
  while(_todo)
    list(POP_FRONT _todo _next)
    if(NOT _next IN_LIST _reached)
      list(APPEND _reached "${_next}")
      list(APPEND _todo ${_links_${_next}})
    endif()
  endwhile()
  set(_above "")
  foreach(_other IN LISTS _targets)
    if(NOT _other IN_LIST _reached)
      list(APPEND _above "${_folder_${_other}}")
    endif()
  endforeach()
  if(_above)
    list(JOIN _above "|" _alternatives)
    forbid(platform/${_folder_${_target}} "^platform/(${_alternatives})/")
  endif()
endforeach()

# The registry: its header and its name stay inside app/shell.
set(_registry_users "")
file(GLOB _tops LIST_DIRECTORIES true "${ROOT}/*")
foreach(_top IN LISTS _tops)
  get_filename_component(_name "${_top}" NAME)
  if(NOT IS_DIRECTORY "${_top}" OR _name MATCHES "^(tests|build.*|\\..*)$")
    continue()
  endif()
  file(GLOB_RECURSE _files LIST_DIRECTORIES false
    "${_top}/*.h" "${_top}/*.hpp" "${_top}/*.cpp" "${_top}/*.cc")
  foreach(_file IN LISTS _files)
    file(RELATIVE_PATH _rel "${ROOT}" "${_file}")
    if(_rel MATCHES "^app/shell/")
      continue()
    endif()
    file(STRINGS "${_file}" _uses REGEX "ServiceRegistry|app/shell/service_registry\\.h")
    if(_uses)
      list(APPEND _violations "${_rel} uses the service registry")
    endif()
    # Pages write files only through the writer the shell hands them, not by the static calls.
    if(_rel MATCHES "^app/(compare|home|settings|demo)/")
      file(STRINGS "${_file}" _writes REGEX "FileAccess::(writeNow|readNow)")
      if(_writes)
        list(APPEND _violations "${_rel} writes files itself")
      endif()
    endif()
  endforeach()
endforeach()

if(_violations)
  list(JOIN _violations "\n  " _text)
  message(FATAL_ERROR "Includes that reach a higher floor, or the registry outside the shell:\n  ${_text}")
endif()
message(STATUS "Layering holds under ${ROOT}")
