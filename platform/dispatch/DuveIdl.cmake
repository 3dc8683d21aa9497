# duve_add_idl(TARGET <target> FILES a.idl b.idl ...)
# Generates, for each declaration file, ${DUVE_GENERATED_DIR}/<its folder below the source root>/<stem>.h
# and .cpp (interfaces, identifiers, dispatch tables, and each interface's members as a class implementing
# them declares them, DUVE_OVERRIDES_<namespace_><interface>) and <stem>Dispids.h (each interface's
# dispatch identifiers by member name, dispid::<interface>::<member>), compiles the sources into <target> and links
# it with platform_dispatch. Generate each file in one target only; others include its header.

# Debian's interpreter first: a version manager's shim in PATH costs a second on every run.
if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
  set(Python3_EXECUTABLE /usr/bin/python3)
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(DUVE_IDLGEN ${CMAKE_CURRENT_LIST_DIR}/idlgen.py CACHE INTERNAL "The interface declaration generator")
# Cached, so that the function finds it when called from any folder.
set(DUVE_PYTHON ${Python3_EXECUTABLE} CACHE INTERNAL "The interpreter that runs the generators")

function(duve_add_idl)
  cmake_parse_arguments(ARG "" "TARGET" "FILES" ${ARGN})
  if(NOT ARG_TARGET OR NOT ARG_FILES)
    message(FATAL_ERROR "duve_add_idl needs TARGET and FILES")
  endif()
  foreach(idl ${ARG_FILES})
    get_filename_component(source ${idl} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    get_filename_component(folder ${relative} DIRECTORY)
    get_filename_component(stem ${relative} NAME_WLE)
    set(output ${DUVE_GENERATED_DIR}/${folder}/${stem})
    set(depfile ${CMAKE_CURRENT_BINARY_DIR}/idl/${folder}/${stem}.d)
    add_custom_command(
      OUTPUT ${output}.h ${output}.cpp ${output}Dispids.h
      COMMAND ${DUVE_PYTHON} ${DUVE_IDLGEN} --root ${PROJECT_SOURCE_DIR} --generated ${DUVE_GENERATED_DIR}
              --depfile ${depfile} ${source}
      DEPENDS ${source} ${DUVE_IDLGEN}
      DEPFILE ${depfile}
      COMMENT "Generating ${folder}/${stem}.h from ${relative}"
      VERBATIM)
    target_sources(${ARG_TARGET} PRIVATE ${output}.h ${output}.cpp ${output}Dispids.h)
  endforeach()
  target_link_libraries(${ARG_TARGET} PUBLIC platform_dispatch)
endfunction()
