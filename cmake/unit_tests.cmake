# spiel_unit_tests(PROGRAM [LABELS label...] [gtest_discover_tests arguments...]):
# each GoogleTest case of PROGRAM becomes a CTest test labelled unit, PROGRAM
# and the LABELS given, so that `ctest -L PROGRAM` runs one program's cases.
# (gtest_discover_tests itself can give a test one label only: it splits a list.)
include(GoogleTest)
function(spiel_unit_tests program)
  cmake_parse_arguments(arg "" "" "LABELS" ${ARGN})
  # GCC 12 at -O3 warns of overlapping copies inside std::string's operator+
  # that cannot happen (GCC bug 105329); the tests build such strings freely.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${program} PRIVATE -Wno-restrict)
  endif()
  gtest_discover_tests(${program} DISCOVERY_TIMEOUT 60 TEST_LIST ${program}_cases ${arg_UNPARSED_ARGUMENTS})
  # For layers.EveryFileIsListed: the test files this tree runs.
  get_target_property(sources ${program} SOURCES)
  get_target_property(dir ${program} SOURCE_DIR)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE)
    if(source MATCHES "_test\\.cpp$")
      set_property(GLOBAL APPEND PROPERTY SPIEL_BUILT_TESTS ${source})
    endif()
  endforeach()
  string(JOIN ";" labels unit ${program} ${arg_LABELS})
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${program}_labels.cmake)
  file(WRITE ${file} "if(DEFINED ${program}_cases)\n"
                     "  set_tests_properties(\${${program}_cases} PROPERTIES LABELS \"${labels}\")\n"
                     "endif()\n")
  # Read by CTest after the file of the discovered cases, which sets ${program}_cases.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
