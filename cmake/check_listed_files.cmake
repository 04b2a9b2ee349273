# Run as a test (cmake -P): fails, naming each file, when a production file
# (.cpp or .h, but *_test.cpp, *_fuzz.cpp and *_bench.cpp) of a layer's folder
# is missing from the layer's list, or a *_test.cpp of a folder whose tests
# the tree builds is in no test program. Such a file would go unchecked by
# the include rule, or its tests would never run.
#   -DLISTED=file   a file that sets FOLDERS, FILES, TEST_FOLDERS and TESTS
cmake_minimum_required(VERSION 3.25)
include(${LISTED})
set(problems "")
set(checked 0)
foreach(folder IN LISTS FOLDERS)
  file(GLOB found ${folder}/*.cpp ${folder}/*.h)
  list(FILTER found EXCLUDE REGEX "_(test|fuzz|bench)\\.cpp$")
  foreach(file IN LISTS found)
    math(EXPR checked "${checked} + 1")
    if(NOT file IN_LIST FILES)
      string(APPEND problems "  ${file} is not in the list of its folder's layer\n")
    endif()
  endforeach()
endforeach()
foreach(folder IN LISTS TEST_FOLDERS)
  file(GLOB found ${folder}/*_test.cpp)
  foreach(file IN LISTS found)
    math(EXPR checked "${checked} + 1")
    if(NOT file IN_LIST TESTS)
      string(APPEND problems "  ${file} is in no test program\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Files that no list of the build names (add them, one a line, in their "
                      "folder's CMakeLists.txt):\n${problems}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "no file found to check in ${FOLDERS} ${TEST_FOLDERS}")
endif()
message(STATUS "${checked} files checked, each in its list")
