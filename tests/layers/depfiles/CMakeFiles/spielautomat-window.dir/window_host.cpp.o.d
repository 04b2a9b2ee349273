CMakeFiles/spielautomat-window.dir/window_host.cpp.o: /src/host/window/window_host.cpp \
 /src/host/window/window_host.h /usr/include/SDL2/SDL.h \
 /usr/include/c++/12/string
