# Build conventions shared by every target of the project.

# The compiler and the linker allocate memory in large blocks and fault in every page of it:
# glibc's transparent huge pages and a wide heap pad spare them most of those faults (a fifth to a
# quarter of a sanitizer compile's time).
set(duve_launcher /usr/bin/env
  GLIBC_TUNABLES=glibc.malloc.hugetlb=1:glibc.malloc.top_pad=67108864:glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=134217728)
set(CMAKE_C_LINKER_LAUNCHER ${duve_launcher})
set(CMAKE_CXX_LINKER_LAUNCHER ${duve_launcher})
# The compiler cache hashes paths below the source root relative to it and leaves the build
# folder out, so that a clone in another folder (CI's) hits what this one compiled; the prefix maps
# make debug information and sanitizer reports name files from the source root in both.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Depend mode takes the headers from the compiler's dependency file instead of running the
  # preprocessor once more for every file the cache misses (a tenth of a cold build).
  list(APPEND duve_launcher CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
    ${CCACHE_PROGRAM})
endif()
set(CMAKE_C_COMPILER_LAUNCHER ${duve_launcher})
set(CMAKE_CXX_COMPILER_LAUNCHER ${duve_launcher})
# Sources are named from the source root and the compiling folder is "." (the last matching map
# wins for the build folder inside the tree): run a debugger from the source root.
# The compiler cache hands the compiler include folders relative to the build folder, so the
# relative spelling of the source root is mapped too.
file(RELATIVE_PATH duve_source_from_build ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
string(REGEX REPLACE "/$" "" duve_source_from_build "${duve_source_from_build}")
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${duve_source_from_build}/=
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

# Linking dominates a build whose compilations the cache answers; mold links several times faster
# than the default linker, with debug information and the sanitizer runtimes alike.
find_program(DUVE_MOLD mold)
if(DUVE_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
# A library's calls of its own functions are bound when it is linked: a component server loaded
# at run time would otherwise look up thousands of its own symbols (the thunks and members its
# vtables name) across every library of the process. Data (a template's or an inline function's
# static) is still looked up, so that each stays one object in the process.
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-Bsymbolic-functions")
string(APPEND CMAKE_MODULE_LINKER_FLAGS " -Wl,-Bsymbolic-functions")

# The sanitizer build compiles each target's files in batches of sixteen, each batch one
# translation unit: headers (GoogleTest above all) and the inline code they instantiate are
# compiled once per batch (sixteen compile the whole build in a sixth less time than eight).
if(DUVE_SANITIZE OR DUVE_TSAN)
  set(duve_unity_default ON)
endif()
option(DUVE_UNITY_BUILD "Compile each target's sources in unity batches" ${duve_unity_default})
if(DUVE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
  # GCC warns of a class with a base in an anonymous namespace when the class stands in an
  # included file, as every source of a batch does; in a source file of its own it is fine.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Unity.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/LayerOrder.cmake)

add_compile_options(-Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The framework's window classes declare their own Create overloads, hiding the window's, as
  # the framework they stand in for does. GCC 12's standard library calls its own deprecated
  # temporary buffer from stable_sort, which Clang reports at every sort (the GCC build still
  # reports deprecated calls of our own).
  add_compile_options(-Wno-overloaded-virtual -Wno-deprecated-declarations)
endif()
# Qt's "slots", "signals" and "emit" would be macros in every file compiled after a Qt header.
add_compile_definitions(QT_NO_KEYWORDS)
# Sanitizer reports need a file and a line for each frame, not the variables: line tables alone
# take a fifth less compiling than full debug information (they come after the build type's -g).
if(DUVE_SANITIZE OR DUVE_TSAN)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options($<$<CONFIG:Debug>:-gline-tables-only>)
  else()
    add_compile_options($<$<CONFIG:Debug>:-g1>)
  endif()
endif()
if(DUVE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(DUVE_TSAN)
  if(DUVE_SANITIZE)
    message(FATAL_ERROR "DUVE_TSAN and DUVE_SANITIZE need separate build folders")
  endif()
  add_compile_options(-fsanitize=thread)
  add_link_options(-fsanitize=thread)
endif()

# Headers are included by their path from the top of the tree ("platform/com/Guid.h");
# generated headers by their path below the build's generated folder.
set(DUVE_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${DUVE_GENERATED_DIR})
include_directories(${PROJECT_SOURCE_DIR} ${DUVE_GENERATED_DIR})

set(DUVE_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GTestSuites.cmake)

# Output layout: programs and servers side by side, like an installation folder.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# The sanitizer runtimes refuse the symbolizer they find on the PATH when it is a link to another
# folder (Debian's /usr/bin/llvm-symbolizer), and print their reports' stacks as bare addresses:
# they are given the file it links to.
find_program(DUVE_LLVM_SYMBOLIZER NAMES llvm-symbolizer-19 llvm-symbolizer)
set(duve_symbolizer "")
if(DUVE_LLVM_SYMBOLIZER)
  file(REAL_PATH ${DUVE_LLVM_SYMBOLIZER} duve_symbolizer_file)
  set(duve_symbolizer ":external_symbolizer_path=${duve_symbolizer_file}")
endif()
# Every test runs against a registry and a data folder of its own, and on Qt's offscreen platform.
# DUVE_TEST_RUNNER starts a test program with its registry made fresh for the run, in a folder of
# its own inside the one DUVE_REGISTRY_DIR names.
set(DUVE_TEST_RUNNER ${PROJECT_SOURCE_DIR}/cmake/fresh-registry.sh)
set(DUVE_TEST_ENVIRONMENT
  "DUVE_REGISTRY_DIR=${PROJECT_BINARY_DIR}/test-registry"
  "QT_QPA_PLATFORM=offscreen"
  "DUVE_BIN_DIR=${PROJECT_BINARY_DIR}/bin"
  "DUVE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
  # GCC 12's leak checker guesses the extent of a thread_local block of a dlopen'ed library from
  # the bytes before it, and when that block starts 16 bytes past a page it scans from a bogus
  # address and crashes at exit; not guessing loses nothing on this glibc.
  # Clang's runtime moves every frame to a heap "fake stack" to catch uses of a returned frame,
  # which doubles or triples the time of the programs that parse much (the calibration and SOR
  # readers); GCC's runtime, and Clang's before 15, leave it off, as the tests do.
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0:detect_stack_use_after_return=0${duve_symbolizer}"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan-suppressions.txt:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1${duve_symbolizer}"
  "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1${duve_symbolizer}")

# The leak suppressions of the system libraries a program may load, linked into every test program
# and every program that draws.
add_library(platform_leak_suppressions OBJECT ${PROJECT_SOURCE_DIR}/platform/testing/LeakSuppressions.cpp)

# duve_add_child_folders([FOLDER]): every folder inside the current one (or inside its FOLDER) is
# a part of the build, in alphabetical order: one without a CMakeLists.txt stops the configuration
# rather than dropping its targets and tests unseen.
function(duve_add_child_folders)
  set(prefix "")
  if(ARGC GREATER 0)
    set(prefix ${ARGV0}/)
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${prefix}
    ${CMAKE_CURRENT_SOURCE_DIR}/${prefix}*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${prefix}${child})
      add_subdirectory(${prefix}${child})
    endif()
  endforeach()
endfunction()

# An area with a CMakeLists.txt of its own orders its folders itself. The areas are walked in the
# order they know each other (duve_check_layer_order).
function(duve_add_area area)
  if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${area})
    message(FATAL_ERROR "The area ${area} is missing")
  endif()
  duve_walk_layer(${area})
  if(EXISTS ${PROJECT_SOURCE_DIR}/${area}/CMakeLists.txt)
    add_subdirectory(${area})
  else()
    duve_add_child_folders(${area})
  endif()
endfunction()

# The test programs of a Clang build share one precompiled header of GoogleTest and the parts of
# the standard library most of them use: every batch of test sources parsed them again, a quarter
# of the batch's time. Clang takes a header precompiled without a program's own definitions (Qt's
# library marks) as long as none of its macros is defined otherwise.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(duve_test_pch_default ON)
endif()
option(DUVE_TEST_PCH "Precompile GoogleTest for every test program" ${duve_test_pch_default})
if(DUVE_TEST_PCH AND CCACHE_PROGRAM)
  # The cache may answer a compile that reads a precompiled header once it hashes the header's
  # contents rather than its time stamps.
  list(INSERT duve_launcher 1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
  set(CMAKE_C_COMPILER_LAUNCHER ${duve_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${duve_launcher})
endif()

function(duve_test_pch_target)
  if(TARGET duve_test_pch)
    return()
  endif()
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  add_executable(duve_test_pch ${PROJECT_SOURCE_DIR}/cmake/TestPrecompiled.cpp)
  target_link_libraries(duve_test_pch PRIVATE GTest::gtest GTest::gmock Qt6::Gui)
  target_precompile_headers(duve_test_pch PRIVATE <gmock/gmock.h> <gtest/gtest.h> <algorithm> <array> <atomic>
    <chrono> <condition_variable> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional>
    <set> <sstream> <string> <thread> <vector> <QColor> <QDir> <QGuiApplication> <QImage> <QProcess> <QString>
    <QTemporaryDir>)
  # Qt's headers otherwise make every file that reads them refer to the library's version mark,
  # and a program that links no Qt would not link.
  target_compile_definitions(duve_test_pch PRIVATE QT_NO_VERSION_TAGGING)
  set_target_properties(duve_test_pch PROPERTIES UNITY_BUILD OFF)
endfunction()

# duve_test_program(TARGET): a program CTest runs as a test, through DUVE_TEST_RUNNER: each run's
# registry goes when it ends; and once every folder is configured, one that links the window layer
# gets the modal watch (duve_watch_modal_loops).
function(duve_test_program target)
  target_link_libraries(${target} PRIVATE platform_fresh_registry)
  set_property(GLOBAL APPEND PROPERTY DUVE_TEST_PROGRAMS ${target})
endfunction()

# duve_links_window_layer(TARGET OUT): whether the target links platform_win, itself or through
# the libraries it links; kept per target, since the test programs share most of theirs.
function(duve_links_window_layer target out)
  get_property(known GLOBAL PROPERTY DUVE_LINKS_WIN_${target} SET)
  if(NOT known)
    # A library that links itself back reads as not linking it while it is looked at.
    set_property(GLOBAL PROPERTY DUVE_LINKS_WIN_${target} FALSE)
    set(links FALSE)
    if(target STREQUAL platform_win)
      set(links TRUE)
    else()
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(libraries ${target} ${property})
        foreach(library ${libraries})
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
          if(NOT links AND TARGET "${library}")
            duve_links_window_layer(${library} links)
          endif()
        endforeach()
      endforeach()
    endif()
    set_property(GLOBAL PROPERTY DUVE_LINKS_WIN_${target} ${links})
  endif()
  get_property(links GLOBAL PROPERTY DUVE_LINKS_WIN_${target})
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# A modal loop that a test program does not expect fails the test at once (platform_modal_watch):
# linked into every test program that links the window layer; called once, after every folder.
function(duve_watch_modal_loops)
  get_property(programs GLOBAL PROPERTY DUVE_TEST_PROGRAMS)
  foreach(program ${programs})
    duve_links_window_layer(${program} links)
    if(links)
      target_link_libraries(${program} PRIVATE platform_modal_watch)
    endif()
  endforeach()
endfunction()

# duve_add_gtest(NAME [THREADED] [LONG] SOURCES a.cpp b.cpp LIBS lib1 lib2 [ENVIRONMENT VAR=value ...]
#                [ISOLATED_SUITES Suite ...])   (LONG or ISOLATED_SUITES, not both)
# One test program per folder's tests. CTest runs its cases in one process ("NAME"), which spares
# loading the servers and the sanitizer runtime per case; its output names every failing case.
# The cases of an ISOLATED_SUITES suite (those that unload servers, change process-wide state or
# test crashes) keep a process each ("NAME.Suite.Case"). THREADED programs exercise threads: they
# carry the CTest label "threaded" and the ThreadSanitizer build (DUVE_TSAN) runs them. LONG programs
# take tens of seconds, mostly in the processes they start or waiting on them: CTest starts them
# first (it would start them last, in the order of the folders), so that the other programs' work
# fills their waits instead of stretching the end of the run. Their simulated modules run twice
# as fast as real time: most of their time was acquisitions' averaging and the
# controllers' settling waits, paced in real time. Faster, a measurement's time limit passes
# after fewer averaging rounds (their processing does not speed up) and its trace is noisier.
function(duve_add_gtest name)
  cmake_parse_arguments(ARG "THREADED;LONG;ON_DISPLAY;ONLY_ON_DISPLAY" "" "SOURCES;LIBS;ENVIRONMENT;ISOLATED_SUITES" ${ARGN})
  if(ARG_LONG AND ARG_ISOLATED_SUITES)
    message(FATAL_ERROR "duve_add_gtest(${name}): LONG programs run as one test; they cannot have ISOLATED_SUITES")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} platform_leak_suppressions platform_test_paths GTest::gtest
    GTest::gmock GTest::gtest_main)
  duve_test_program(${name})
  if(DUVE_TEST_PCH)
    duve_test_pch_target()
    target_precompile_headers(${name} REUSE_FROM duve_test_pch)
    # Qt's libraries ask for position-independent code, which the header then holds: a program
    # that links no Qt is compiled so too, to read it.
    target_compile_options(${name} PRIVATE -fPIC)
  endif()
  # Each program registers what it needs in a registry of its own: one that serves classes from
  # its own executable must not send another program running beside it there. Each run makes its
  # own inside that folder.
  set(launcher /usr/bin/env ${DUVE_TEST_ENVIRONMENT} "DUVE_REGISTRY_DIR=${PROJECT_BINARY_DIR}/test-registry/${name}")
  if(ARG_LONG)
    list(APPEND launcher DUVE_MODULEBUS_TIME_SCALE=2)
  endif()
  list(APPEND launcher ${ARG_ENVIRONMENT} ${DUVE_TEST_RUNNER})
  set(labels "")
  if(ARG_THREADED)
    set(labels threaded)
    set_property(GLOBAL APPEND PROPERTY DUVE_THREADED_TESTS ${name})
  endif()
  # Without isolated suites nothing needs the program's list of cases.
  if(NOT ARG_ISOLATED_SUITES)
    set(cost 0)
    if(ARG_LONG)
      set(cost 1000)
    endif()
    if(NOT ARG_ONLY_ON_DISPLAY)
      # "display_twin": the program runs again on the display; CI runs it only there.
      set(offscreen_labels ${labels})
      if(ARG_ON_DISPLAY)
        list(APPEND offscreen_labels display_twin)
      endif()
      add_test(NAME ${name} COMMAND ${launcher} $<TARGET_FILE:${name}>)
      set_tests_properties(${name} PROPERTIES LABELS "${offscreen_labels}" TIMEOUT 1500 COST ${cost})
    endif()
    # ON_DISPLAY: the same program again on a real X display, run only by `ctest -C xvfb` with
    # DISPLAY set (the Xvfb check does it), with a registry of its own. ONLY_ON_DISPLAY: there alone,
    # on a display of its own: a program that drives the display from outside (xdotool, the
    # screen's pixels) needs its window on top, where the other programs' windows would open.
    if(ARG_ON_DISPLAY OR ARG_ONLY_ON_DISPLAY)
      string(REPLACE "QT_QPA_PLATFORM=offscreen" "QT_QPA_PLATFORM=xcb" display_launcher "${launcher}")
      string(REPLACE "test-registry/${name}" "test-registry/${name}_xcb" display_launcher "${display_launcher}")
      if(ARG_ONLY_ON_DISPLAY)
        set(display_launcher ${PROJECT_SOURCE_DIR}/cmake/own-display.sh ${display_launcher})
      endif()
      add_test(NAME ${name}_xcb COMMAND ${display_launcher} $<TARGET_FILE:${name}> CONFIGURATIONS xvfb)
      set_tests_properties(${name}_xcb PROPERTIES LABELS "xvfb" TIMEOUT 1500 COST ${cost})
    endif()
    return()
  endif()
  # The cases are listed when CTest starts (and the program changed since), as
  # gtest_discover_tests does in its PRE_TEST mode.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(DUVE_GTEST_NAME [==[${name}]==])
set(DUVE_GTEST_PROGRAM [==[$<TARGET_FILE:${name}>]==])
set(DUVE_GTEST_LAUNCHER [==[${launcher}]==])
set(DUVE_GTEST_ISOLATED [==[${ARG_ISOLATED_SUITES}]==])
set(DUVE_GTEST_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(DUVE_GTEST_CACHE [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake]==])
set(DUVE_GTEST_LABELS [==[${labels}]==])
include([==[${DUVE_GTEST_SUITES_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# thread_checks: what the ThreadSanitizer run needs, the programs of duve_add_gtest(... THREADED)
# and the servers they load; called once, after every folder.
function(duve_add_thread_checks_target)
  get_property(programs GLOBAL PROPERTY DUVE_THREADED_TESTS)
  add_custom_target(thread_checks)
  if(programs)
    add_dependencies(thread_checks ${programs})
  endif()
endfunction()

# The component servers of the build (the shared libraries that export their registration entry
# points) are listed in component-servers.txt, so that the main job registers them without
# looking into every library (cmake/register-servers.sh); the target component-servers builds them
# and regsvr, for whatever registers an installation's servers, and main-job builds those and the
# programs the main job runs.
function(duve_record_component_servers)
  duve_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(servers "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(folder ${target} SOURCE_DIR)
    if(NOT type MATCHES "^(SHARED|MODULE)_LIBRARY$" OR folder MATCHES "/tests(/|$)")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
      if(source MATCHES "\\.cpp$" AND EXISTS ${source})
        file(STRINGS ${source} exports REGEX "^DUVE_SERVER_EXPORTS\\(|DllRegisterServer\\(\\)")
        if(exports)
          list(APPEND servers ${target})
          break()
        endif()
      endif()
    endforeach()
  endforeach()
  list(SORT servers)
  set_property(GLOBAL PROPERTY DUVE_COMPONENT_SERVERS ${servers})
  set(content "")
  foreach(server ${servers})
    string(APPEND content "$<TARGET_FILE:${server}>\n")
  endforeach()
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/component-servers.txt CONTENT "${content}")
  add_custom_target(component-servers)
  add_dependencies(component-servers ${servers} regsvr)
  add_custom_target(main-job)
  add_dependencies(main-job component-servers reg trace-acquire trace-analyse Duve rera-shell)
endfunction()

# A server is reached through its entry points alone: its other symbols, and those of the static
# libraries linked into it, stay inside it, and it binds its own data (vtables, type information)
# as it binds its functions, so that loading it looks up a few dozen symbols instead of thousands.
# No server shares changing data with a library through a template or an inline function; type
# information compares by name. What another target needs of a server (its tests' classes, a
# tool's reader) it links from the server's static core, so that a server's exports are the same
# whoever uses it; a target that links the server itself stops the configuration. Runs once every
# target exists.
function(duve_hide_server_symbols)
  get_property(servers GLOBAL PROPERTY DUVE_COMPONENT_SERVERS)
  duve_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    duve_linked_libraries(${target} libraries)
    foreach(library ${libraries})
      if(library IN_LIST servers)
        message(FATAL_ERROR "${target} links the component server ${library}: link its static core instead")
      endif()
    endforeach()
  endforeach()
  set(exports ${PROJECT_SOURCE_DIR}/cmake/ServerExports.map)
  foreach(server ${servers})
    # The server holds its whole core: an object nothing refers to by name (what loading the
    # library does, a class that registers itself) would otherwise be left out of the link.
    get_target_property(libraries ${server} LINK_LIBRARIES)
    list(TRANSFORM libraries REPLACE "^${server}Core$" "$<LINK_LIBRARY:WHOLE_ARCHIVE,${server}Core>")
    set_target_properties(${server} PROPERTIES LINK_LIBRARIES "${libraries}")
    set_target_properties(${server} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
      LINK_DEPENDS ${exports})
    target_link_options(${server} PRIVATE -Wl,--exclude-libs,ALL -Wl,-Bsymbolic -Wl,--version-script=${exports})
  endforeach()
  add_test(NAME component_server_exports COMMAND ${CMAKE_COMMAND} -DSERVERS=${PROJECT_BINARY_DIR}/component-servers.txt
    -DNM=${CMAKE_NM} -P ${PROJECT_SOURCE_DIR}/cmake/ServerExportsCheck.cmake)
endfunction()
