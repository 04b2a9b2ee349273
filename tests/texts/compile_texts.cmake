# Run as a test (cmake -P): the compiler accepts a text whose characters code
# page 437 has, and refuses the same text with one it lacks, naming why. The
# accepted one shows that the command itself works.
#   -DCOMPILER=c++ -DSOURCE_DIR=tree -DACCEPTED=file -DREFUSED=file
set(command ${COMPILER} -std=c++20 -fsyntax-only -I${SOURCE_DIR} -x c++)
execute_process(COMMAND ${command} ${ACCEPTED} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${ACCEPTED} should compile, but:\n${out}")
endif()
execute_process(COMMAND ${command} ${REFUSED} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "${REFUSED} compiled, although its text holds a character code page 437 lacks")
endif()
if(NOT out MATCHES "characterMissingFromCodePage437")
  message(FATAL_ERROR "${REFUSED} failed to compile, but not for its missing character:\n${out}")
endif()
message(STATUS "refused, as it should be: ${REFUSED}")
