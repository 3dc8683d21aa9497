# Run by CTest when it starts: registers one GoogleTest program as one test that runs all its
# cases in one process, and one test per case of an isolated suite. A failing case is named in
# the program's output. The listing is kept until the program is rebuilt.
#
# In: DUVE_GTEST_NAME, DUVE_GTEST_PROGRAM, DUVE_GTEST_LAUNCHER, DUVE_GTEST_ISOLATED,
#     DUVE_GTEST_WORKING_DIR, DUVE_GTEST_CACHE, DUVE_GTEST_LABELS (set by the include file duve_add_gtest writes).

function(duve_gtest_register_failure reason)
  # A test that fails with the reason, so that a program that cannot be listed is never skipped
  # silently.
  # No ";" in the command: CTest would split the argument there.
  add_test("${DUVE_GTEST_NAME}.listing" /bin/sh -c "echo \"$1\" >&2 && exit 1" sh "${reason}")
endfunction()

function(duve_gtest_write_cache listing)
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(out "")
  set(suite "")
  set(suites "")
  set(shared_suites "")
  set(isolated_filter "")
  foreach(line IN LISTS lines)
    # "Suite.  # TypeParam = ..." and "  Case  # GetParam() = ..." carry comments.
    string(REGEX REPLACE "  #.*$" "" line "${line}")
    if(line MATCHES "^  ([^ ]+)$")
      if(suite STREQUAL "")
        continue()
      endif()
      set(case "${CMAKE_MATCH_1}")
      list(FIND DUVE_GTEST_ISOLATED "${suite}" isolated)
      if(NOT isolated EQUAL -1)
        string(APPEND out "duve_gtest_add([==[${DUVE_GTEST_NAME}.${suite}.${case}]==] [==[${suite}.${case}]==])\n")
      endif()
    elseif(line MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      list(FIND DUVE_GTEST_ISOLATED "${suite}" isolated)
      if(isolated EQUAL -1)
        list(APPEND shared_suites "${suite}")
      else()
        string(APPEND isolated_filter ":${suite}.*")
      endif()
    endif()
  endforeach()
  if(shared_suites)
    set(filter "*")
    if(isolated_filter)
      string(SUBSTRING "${isolated_filter}" 1 -1 isolated_filter)
      set(filter "*-${isolated_filter}")
    endif()
    string(PREPEND out "duve_gtest_add([==[${DUVE_GTEST_NAME}]==] [==[${filter}]==])\n")
  endif()
  foreach(wanted IN LISTS DUVE_GTEST_ISOLATED)
    # list(FIND), not IN_LIST: CTest runs this without the policies of a project.
    list(FIND suites "${wanted}" found)
    if(found EQUAL -1)
      string(APPEND out "add_test([==[${DUVE_GTEST_NAME}.${wanted}]==] /bin/sh -c [==[echo 'No suite of this name to isolate' >&2 && exit 1]==])\n")
    endif()
  endforeach()
  file(WRITE "${DUVE_GTEST_CACHE}" "${out}")
endfunction()

macro(duve_gtest_add test_name filter)
  add_test("${test_name}" ${DUVE_GTEST_LAUNCHER} "${DUVE_GTEST_PROGRAM}" "--gtest_filter=${filter}")
  set_tests_properties("${test_name}" PROPERTIES
    WORKING_DIRECTORY "${DUVE_GTEST_WORKING_DIR}"
    LABELS "${DUVE_GTEST_LABELS}"
    TIMEOUT 1500)
endmacro()

if(NOT EXISTS "${DUVE_GTEST_PROGRAM}")
  duve_gtest_register_failure("${DUVE_GTEST_PROGRAM} is not built")
  return()
endif()
if(NOT EXISTS "${DUVE_GTEST_CACHE}" OR "${DUVE_GTEST_PROGRAM}" IS_NEWER_THAN "${DUVE_GTEST_CACHE}")
  execute_process(
    COMMAND ${DUVE_GTEST_LAUNCHER} "${DUVE_GTEST_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${DUVE_GTEST_WORKING_DIR}"
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
    TIMEOUT 120)
  if(NOT result EQUAL 0)
    file(REMOVE "${DUVE_GTEST_CACHE}")
    duve_gtest_register_failure("Listing the tests of ${DUVE_GTEST_PROGRAM} failed (${result}): ${errors}")
    return()
  endif()
  duve_gtest_write_cache("${listing}")
endif()
include("${DUVE_GTEST_CACHE}")
