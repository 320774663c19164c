# Cross-compiles chain65.exe for 64-bit Windows with Debian's MinGW-w64
# (apt-get install g++-mingw-w64-x86-64):
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The tests then run the program under Wine (apt-get install wine64).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CHAIN65_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CHAIN65_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${CHAIN65_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${CHAIN65_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${CHAIN65_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
