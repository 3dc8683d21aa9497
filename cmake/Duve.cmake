# Build conventions shared by every target of the project.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(DUVE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Headers are included by their path from the top of the tree ("platform/com/Guid.h");
# generated headers by their path below the build's generated folder.
set(DUVE_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${DUVE_GENERATED_DIR})
include_directories(${PROJECT_SOURCE_DIR} ${DUVE_GENERATED_DIR})

# Output layout: programs and servers side by side, like an installation folder.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# Every test runs against a registry and a data folder of its own, and on Qt's offscreen platform.
set(DUVE_TEST_ENVIRONMENT
  "DUVE_REGISTRY_DIR=${PROJECT_BINARY_DIR}/test-registry"
  "QT_QPA_PLATFORM=offscreen"
  "DUVE_BIN_DIR=${PROJECT_BINARY_DIR}/bin"
  "DUVE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
  # GCC 12's leak checker guesses the extent of a thread_local block of a dlopen'ed library from
  # the bytes before it, and when that block starts 16 bytes past a page it scans from a bogus
  # address and crashes at exit; not guessing loses nothing on this glibc.
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

function(duve_add_area area)
  if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${area})
    return()
  endif()
  if(EXISTS ${PROJECT_SOURCE_DIR}/${area}/CMakeLists.txt)
    add_subdirectory(${area})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/${area} ${PROJECT_SOURCE_DIR}/${area}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${area}/${child}/CMakeLists.txt)
      add_subdirectory(${area}/${child})
    endif()
  endforeach()
endfunction()

# duve_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [ENVIRONMENT VAR=value ...])
# One test program per folder's tests; each TEST becomes its own CTest case.
function(duve_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The environment goes through env(1) as the test's launcher: gtest_discover_tests splits a
  # property value at every ";", so a list of variables cannot travel as the ENVIRONMENT property.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "/usr/bin/env;${DUVE_TEST_ENVIRONMENT};${ARG_ENVIRONMENT}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
endfunction()
