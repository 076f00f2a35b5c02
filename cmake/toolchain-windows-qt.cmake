# The whole program for 64-bit Windows: the MinGW-w64 cross build of the core with Qt for Windows
# from the cache that scripts/qt-windows.sh fills (TARVENIC_QT_WINDOWS: its folder). Qt's DLLs link
# the MinGW runtime dynamically, so the program does too, and the runtime's DLLs ship beside it.
# Qt itself is built with this file too, before the cache exists.
include("${CMAKE_CURRENT_LIST_DIR}/toolchain-x86_64-w64-mingw32.cmake")
set(CMAKE_EXE_LINKER_FLAGS_INIT "")
if(TARVENIC_QT_WINDOWS)
  list(APPEND CMAKE_FIND_ROOT_PATH "${TARVENIC_QT_WINDOWS}")
  list(APPEND CMAKE_PREFIX_PATH "${TARVENIC_QT_WINDOWS}")
endif()
