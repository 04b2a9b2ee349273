# The hosts are the folders under host/ that hold a CMakeLists.txt or a .cpp
# file, so a new host is under the rule as soon as it has code.
function(spiel_find_hosts root out)
  # A new folder reconfigures the build; a script (the tests' cmake -P) has no build to reconfigure.
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(depends CONFIGURE_DEPENDS)
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${root} ${depends} ${root}/*)
  set(hosts "")
  foreach(child IN LISTS children)
    file(GLOB code ${depends} ${root}/${child}/CMakeLists.txt ${root}/${child}/*.cpp)
    if(IS_DIRECTORY ${root}/${child} AND code)
      list(APPEND hosts ${child})
    endif()
  endforeach()
  list(SORT hosts)
  set(${out} "${hosts}" PARENT_SCOPE)
endfunction()

