# What both MinGW-w64 toolchain files share: Debian's cross compiler (POSIX threads variant) for
# TARVENIC_MINGW_TRIPLE, linked statically so that the programs need no DLL beside them, and test
# programs run under TARVENIC_MINGW_RUNNER (a wine of the right width). CrossTarget.cmake sets
# those two and CMAKE_SYSTEM_PROCESSOR from cmake/cross-targets.txt, then includes this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${TARVENIC_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVENIC_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVENIC_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TARVENIC_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR "${TARVENIC_MINGW_RUNNER}")
