# cmake -DSOURCE=<src folder> -P check_words.cmake: fails naming every file of a room that
# holds a word the room must not use.
set(_rows
    "base/*|FocusEquals|the focus rule is the window's"
    "calc/*|FocusEquals|the focus rule is the window's"
    "formulas/*|FocusEquals|the focus rule is the window's"
    "datawin/*|FocusEquals|the focus rule is the window's"
    "plotter/*|FocusEquals|the focus rule is the window's"
    "cli/*|FocusEquals|the focus rule is the window's"
    "datawin/*|formulas/panel\\.h|the data windows' logic works on the library"
    "cli/*|formulas/panel\\.h|the commands work on the library, not the window's logic")
set(_bad 0)
foreach(_row ${_rows})
  string(REPLACE "|" ";" _parts "${_row}")
  list(GET _parts 0 _glob)
  list(GET _parts 1 _word)
  list(GET _parts 2 _why)
  if(_glob MATCHES "/\\*$")
    file(GLOB_RECURSE _files ${SOURCE}/${_glob})
  else()
    file(GLOB _files ${SOURCE}/${_glob})
  endif()
  if(NOT _files)
    message(SEND_ERROR "no file matches src/${_glob}: the row is stale")
    set(_bad 1)
  endif()
  foreach(_f ${_files})
    file(STRINGS ${_f} _hits REGEX "${_word}")
    if(_hits)
      file(RELATIVE_PATH _rel ${SOURCE} ${_f})
      message(SEND_ERROR "src/${_rel} uses ${_word}: ${_why}")
      set(_bad 1)
    endif()
  endforeach()
endforeach()
if(_bad)
  message(FATAL_ERROR "words out of place")
endif()
