# The order in which the areas and the platform's layers know each other: each knows only those
# walked before it (the top CMakeLists.txt walks the areas, platform/CMakeLists.txt its layers).
# Configuring checks it on what every target links and on what every file includes, so that a
# test of a layer that needs a higher one lives with that higher one.

# duve_walk_layer(FOLDER): FOLDER (an area, or an area's folder, from the source root) is the next
# layer of the order.
function(duve_walk_layer folder)
  set_property(GLOBAL APPEND PROPERTY DUVE_LAYER_ORDER ${folder})
endfunction()

# What a target links, directly or in its interface, each library by its own name (unwrapped from
# $<LINK_ONLY:...> or $<LINK_LIBRARY:...>).
function(duve_linked_libraries target out)
  set(linked "")
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libraries ${target} ${property})
    foreach(library ${libraries})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
      string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Z_]+,(.*)>$" "\\1" library "${library}")
      if(library)
        list(APPEND linked ${library})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES linked)
  set(${out} ${linked} PARENT_SCOPE)
endfunction()

# The layer a path from the source root lies in (the walked folder of its first one or two) and its
# place in the order; -1 outside them (bench/, the build's own targets). Macros, in the scope of
# duve_check_layer_order, which holds each layer's place as duve_place_<layer>.
macro(duve_layer_of path layer place)
  string(REGEX MATCH "^[^/]+/[^/]+" duve_two "${path}")
  string(REGEX MATCH "^[^/]+" duve_one "${path}")
  if(DEFINED duve_place_${duve_two})
    set(${layer} ${duve_two})
    set(${place} ${duve_place_${duve_two}})
  elseif(DEFINED duve_place_${duve_one})
    set(${layer} ${duve_one})
    set(${place} ${duve_place_${duve_one}})
  else()
    set(${layer} "")
    set(${place} -1)
  endif()
endmacro()

macro(duve_target_layer target layer place)
  get_target_property(duve_folder ${target} SOURCE_DIR)
  file(RELATIVE_PATH duve_folder ${PROJECT_SOURCE_DIR} ${duve_folder})
  duve_layer_of("${duve_folder}" ${layer} ${place})
endmacro()

# The test support (platform/testing) comes first, since every test program links it, and has a
# rule of its own (platform/CMakeLists.txt): it is not held to its place here.
function(duve_check_layer_order)
  get_property(order GLOBAL PROPERTY DUVE_LAYER_ORDER)
  list(LENGTH order count)
  set(index 0)
  set(areas "")
  foreach(layer ${order})
    set(duve_place_${layer} ${index})
    math(EXPR index "${index} + 1")
    # The layers after this one, as the pattern of an include of theirs.
    if(index LESS count)
      list(SUBLIST order ${index} -1 later)
      list(JOIN later "|" later)
      set(later_${layer} "\n#include \"(${later})/[^\"\n]*\"")
    endif()
    if(NOT layer MATCHES "/")
      list(APPEND areas ${layer}/*.h ${layer}/*.cpp)
    endif()
  endforeach()
  duve_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    duve_target_layer(${target} layer place)
    if(place EQUAL -1 OR layer STREQUAL "platform/testing")
      continue()
    endif()
    duve_linked_libraries(${target} libraries)
    foreach(library ${libraries})
      if(NOT TARGET ${library})
        continue()
      endif()
      # Outside libraries (imported) take the folder that found them.
      get_target_property(imported ${library} IMPORTED)
      if(imported)
        continue()
      endif()
      duve_target_layer(${library} library_layer library_place)
      if(library_place GREATER place)
        message(FATAL_ERROR "${target} (${layer}) links ${library} of ${library_layer}, which comes after it: "
          "what needs a higher layer lives with that layer")
      endif()
    endforeach()
  endforeach()
  file(GLOB_RECURSE sources RELATIVE ${PROJECT_SOURCE_DIR} ${areas})
  foreach(source ${sources})
    duve_layer_of(${source} layer place)
    if(layer STREQUAL "platform/testing" OR NOT DEFINED later_${layer})
      continue()
    endif()
    # Read whole and matched once: line by line took four times as long.
    file(READ ${PROJECT_SOURCE_DIR}/${source} text)
    string(REGEX MATCH "${later_${layer}}" include "\n${text}")
    if(include)
      string(STRIP "${include}" include)
      message(FATAL_ERROR "${source} (${layer}): ${include}, of a layer that comes after it: "
        "what needs a higher layer lives with that layer")
    endif()
  endforeach()
endfunction()
