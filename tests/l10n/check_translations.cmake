# Fails while a Linguist file is not what lupdate would make of the code's texts, or holds a
# text nobody has translated yet. Runs lupdate on copies; the committed files are never touched.
#   cmake -DLUPDATE=... -DSOURCE=app_strings.def -DTS_FILES="a.ts;b.ts" -DOPTIONS="..."
#         -DWORK=dir -P check_translations.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(problems "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name "${ts}" NAME)
  set(copy "${WORK}/${name}")
  file(COPY_FILE "${ts}" "${copy}")
  execute_process(COMMAND "${LUPDATE}" ${OPTIONS} "${SOURCE}" -ts "${copy}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${output}")
  endif()
  file(READ "${ts}" committed)
  file(READ "${copy}" updated)
  if(NOT committed STREQUAL updated)
    string(APPEND problems "${name} is out of date: run cmake --build BUILD --target "
      "update_translations, then translate what it marks unfinished.\n")
  endif()
  # One <message> per line pair is enough to name the texts still waiting.
  string(REGEX MATCHALL "<comment>[^<]*</comment>[^<]*(<extracomment>[^<]*</extracomment>[^<]*)?<translation type=\"unfinished\""
    waiting "${updated}")
  foreach(entry IN LISTS waiting)
    string(REGEX REPLACE "<comment>([^<]*)</comment>.*" "\\1" id "${entry}")
    string(APPEND problems "${name}: ${id} has no translation yet.\n")
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
