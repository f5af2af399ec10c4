# Checks that every source folder includes only itself and the folders below it.
#   cmake -DROOT=<folder holding the source folders> -DENGINE=<engine folder>
#         -DLAYERS=<game folders, lowest first, separated by |> -P CheckLayers.cmake
# The engine folder may include only itself; a game folder may include the engine, itself and the
# game folders listed before it. A folder under ROOT that is in no layer is refused too, so a new
# folder cannot slip past the order. Every offending include is reported as file:line.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT ENGINE OR NOT LAYERS)
  message(FATAL_ERROR "CheckLayers: ROOT, ENGINE and LAYERS are required")
endif()
string(REPLACE "|" ";" LAYERS "${LAYERS}")
set(known ${ENGINE} ${LAYERS})
set(failures 0)

file(GLOB entries LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
foreach(entry ${entries})
  if(IS_DIRECTORY ${ROOT}/${entry} AND NOT entry IN_LIST known)
    message("${ROOT}/${entry}: folder is in no layer; add it to the layer order")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

# The line number of the first occurrence of text in content.
function(line_of content text out)
  string(FIND "${content}" "${text}" pos)
  string(SUBSTRING "${content}" 0 ${pos} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks n)
  math(EXPR n "${n} + 1")
  set(${out} ${n} PARENT_SCOPE)
endfunction()

set(allowed ${ENGINE})
foreach(folder ${ENGINE} ${LAYERS})
  if(NOT folder STREQUAL ENGINE)
    list(APPEND allowed ${folder})
  endif()
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.hpp ${ROOT}/${folder}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    if(NOT includes)
      continue()
    endif()
    file(READ ${f} content)
    foreach(inc ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*" "\\1" top "${inc}")
      if(top IN_LIST known AND NOT top IN_LIST allowed)
        line_of("${content}" "${inc}" line)
        string(STRIP "${inc}" inc)
        message("${f}:${line}: ${folder}/ includes ${top}/, which is above it: ${inc}")
        math(EXPR failures "${failures} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures GREATER 0)
  string(REPLACE ";" " < " order "${ENGINE};${LAYERS}")
  message(FATAL_ERROR "CheckLayers: ${failures} include(s) against the layer order ${order}")
endif()
