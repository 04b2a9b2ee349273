# Run as a test (cmake -P): spiel_find_hosts finds a host folder under ROOT,
# and exactly the EXPECTED ones when they are given.
#   -DROOT=folder  [-DEXPECTED=a,b]
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/hosts.cmake)
spiel_find_hosts(${ROOT} hosts)
if(NOT hosts)
  message(FATAL_ERROR "no host folder found under ${ROOT}")
endif()
string(JOIN "," found ${hosts})
if(DEFINED EXPECTED AND NOT found STREQUAL EXPECTED)
  message(FATAL_ERROR "hosts under ${ROOT}: got '${found}', expected '${EXPECTED}'")
endif()
message(STATUS "hosts under ${ROOT}: ${found}")
