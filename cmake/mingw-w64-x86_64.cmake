# Cross-building for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The programs are linked statically (see CMakeLists.txt), so that each .exe runs on a
# Windows machine with nothing installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVA3_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVA3_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVA3_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVA3_MINGW_PREFIX}-windres)

# Libraries and headers from the cross environment only, programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ORVA3_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
