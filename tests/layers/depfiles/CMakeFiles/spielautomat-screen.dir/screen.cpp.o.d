CMakeFiles/spielautomat-screen.dir/screen.cpp.o: /src/screen/screen.cpp \
 /src/screen/screen.h /usr/include/c++/12/string
