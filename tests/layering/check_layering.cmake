# Fails when a file includes a floor above its own:
#   app/core      includes nothing of app/settings, home, annotations, compare or shell;
#   app/*         includes nothing of app/shell, which wires them and stands above them all;
#   platform/     includes nothing of app/.
# Run as: cmake -DROOT=<source tree> -P check_layering.cmake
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

forbid(app/core "^app/(settings|home|annotations|compare|shell)/")
foreach(_part settings home annotations compare l10n)
  forbid(app/${_part} "^app/shell/")
endforeach()
forbid(platform "^app/")

if(_violations)
  list(JOIN _violations "\n  " _text)
  message(FATAL_ERROR "Includes that reach a higher floor:\n  ${_text}")
endif()
message(STATUS "Layering holds under ${ROOT}")
