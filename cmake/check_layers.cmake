# Checks that every include goes down the layers, never up or sideways:
#
#   host -> platform -> system (base -> sound -> the rest) -> engine
#        -> screens -> world
#
# Each unit may include its own layer and the layers below it.  In system/,
# base/ (memory, files, configuration) uses no other part of system/, and
# sound/ uses only base/.  app/, tools/, tests/ and bench/ sit on top and may
# include everything.
#
# Run by the build (cmake -DROOT=<source root> -DSTAMP=<file> -P this file):
# a wrong include fails the build with the line that holds it, before the
# compiler sees it, header-only includes included.

set(layers host platform system engine screens world)
set(system_parts base sound)

# The rank of a path's layer ("system/base/x.h" -> 2.0, "engine/x.h" -> 3), as
# a pair (layer rank, part rank within system); unknown first folders give -1.
function(rank_of path out_layer out_part)
  string(REGEX MATCH "^[^/]+" top "${path}")
  list(FIND layers "${top}" layer)
  set(part 99)
  if(top STREQUAL "system")
    string(REGEX MATCH "^system/([^/]+)/" m "${path}")
    list(FIND system_parts "${CMAKE_MATCH_1}" p)
    if(p GREATER_EQUAL 0)
      set(part ${p})
    endif()
  endif()
  set(${out_layer} ${layer} PARENT_SCOPE)
  set(${out_part} ${part} PARENT_SCOPE)
endfunction()

set(bad "")
foreach(layer ${layers})
  file(GLOB_RECURSE units RELATIVE "${ROOT}" "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(unit ${units})
    rank_of("${unit}" from_layer from_part)
    file(STRINGS "${ROOT}/${unit}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inc "${line}")
      if(NOT inc MATCHES "/")
        continue()   # a header beside the unit
      endif()
      rank_of("${inc}" to_layer to_part)
      if(to_layer LESS 0)
        string(APPEND bad "  ${unit}: includes \"${inc}\", which is in no layer of the game\n")
      elseif(to_layer GREATER from_layer)
        string(APPEND bad "  ${unit}: includes \"${inc}\" from a layer above it\n")
      elseif(to_layer EQUAL from_layer AND to_part GREATER from_part)
        string(APPEND bad "  ${unit}: includes \"${inc}\", a part of system/ above its own\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad)
  message(FATAL_ERROR "includes that go up the layers (host, platform, system/base, "
                      "system/sound, system, engine, screens, world):\n${bad}")
endif()
file(WRITE "${STAMP}" "layers checked\n")
