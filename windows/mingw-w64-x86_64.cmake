# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX-thread
# variant of its GCC, whose standard library has std::thread). Everything is
# linked statically, so that a program needs nothing but what Windows has.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HEXMONGER_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HEXMONGER_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HEXMONGER_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${HEXMONGER_MINGW}-windres)

# Libraries and headers of the target come from MinGW's own folder and from
# the prefixes given (CMAKE_PREFIX_PATH, CMAKE_FIND_ROOT_PATH), never from the
# build machine's /usr; header-only packages of the build machine are asked
# for by their own path.
set(CMAKE_FIND_ROOT_PATH /usr/${HEXMONGER_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
