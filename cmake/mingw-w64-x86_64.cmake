# Cross build for 64-bit Windows with the Debian MinGW-w64 toolchain, posix thread model
# (g++-mingw-w64-x86-64-posix): std::thread and std::mutex need it. The programs are linked
# statically, so that the .exe files need no MinGW DLL beside them. Under Wine the tests run the
# Windows programs (CMAKE_CROSSCOMPILING_EMULATOR).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(DECAY_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(DECAY_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DECAY_WINE})
endif()
