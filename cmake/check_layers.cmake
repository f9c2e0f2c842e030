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
# Within engine/, screens/ and world/ the units are ordered too: no unit
# includes a unit that includes it back, directly or through others (a
# unit is a .h and its .cpp).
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
set(ordered_layers engine screens world)
foreach(layer ${layers})
  set(units_of_${layer} "")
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
      # The unit graph of the ordered layers: unit -> the units it includes.
      string(REGEX REPLACE "\\.[a-z]+$" "" from_unit "${unit}")
      string(REGEX REPLACE "\\.[a-z]+$" "" to_unit "${inc}")
      list(FIND ordered_layers "${layer}" ordered)
      if(ordered GREATER_EQUAL 0 AND inc MATCHES "^${layer}/" AND NOT from_unit STREQUAL to_unit)
        string(MAKE_C_IDENTIFIER "${from_unit}" from_id)
        list(APPEND units_of_${layer} "${from_unit}" "${to_unit}")
        list(APPEND uses_${from_id} "${to_unit}")
      endif()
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

# Peels off, again and again, the units that include no unit still left and
# those that no unit still left includes; what remains lies on a loop.
foreach(layer ${ordered_layers})
  set(left ${units_of_${layer}})
  list(REMOVE_DUPLICATES left)
  set(changed TRUE)
  while(changed)
    set(changed FALSE)
    set(included "")
    foreach(u ${left})
      string(MAKE_C_IDENTIFIER "${u}" id)
      foreach(v ${uses_${id}})
        list(FIND left "${v}" at)
        if(at GREATER_EQUAL 0)
          list(APPEND included "${v}")
          list(APPEND includes_left "${u}")
        endif()
      endforeach()
    endforeach()
    set(next "")
    foreach(u ${left})
      list(FIND included "${u}" in)
      list(FIND includes_left "${u}" out)
      if(in GREATER_EQUAL 0 AND out GREATER_EQUAL 0)
        list(APPEND next "${u}")
      else()
        set(changed TRUE)
      endif()
    endforeach()
    set(includes_left "")
    set(left ${next})
  endwhile()
  if(left)
    list(JOIN left ", " cycle)
    string(APPEND bad "  ${layer}/: these units include each other in a loop: ${cycle}\n")
  endif()
endforeach()

if(bad)
  message(FATAL_ERROR "includes that go up the layers (host, platform, system/base, "
                      "system/sound, system, engine, screens, world) or in a loop:\n${bad}")
endif()
file(WRITE "${STAMP}" "layers checked\n")
