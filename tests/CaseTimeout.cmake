# Run once a test executable is built: counts the cases it holds and writes the CTest limit of
# its test, so that the limit grows with the cases the executable gains.
#
#   cmake -D EXECUTABLE=<path> -D TEST=<CTest name> -D SECONDS_PER_CASE=<n> -D LEAST=<n>
#         -D OUTPUT=<file> -P CaseTimeout.cmake

execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE said RESULT_VARIABLE result TIMEOUT 600)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} could not list its cases (${result}):\n${listing}${said}")
endif()
# GoogleTest lists each suite on a line of its own, then its cases indented by two blanks.
string(REGEX MATCHALL "\n  [^\n]+" cases "${listing}")
list(LENGTH cases count)
math(EXPR seconds "${count} * ${SECONDS_PER_CASE}")
if(seconds LESS LEAST)
  set(seconds ${LEAST})
endif()
set(limit "set_tests_properties(${TEST} PROPERTIES TIMEOUT ${seconds})\n")
# Left as it is when the cases are the same: CTest reads it at every run.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" written)
endif()
if(NOT written STREQUAL limit)
  file(WRITE "${OUTPUT}" "${limit}")
endif()
