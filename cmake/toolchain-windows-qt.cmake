# The whole program for 64-bit Windows: the MinGW-w64 cross build of the core with Qt for Windows
# from the cache that scripts/qt-windows.sh fills (TARVENIC_QT_WINDOWS: its folder). Qt's DLLs link
# the MinGW runtime dynamically, so the program does too, and the runtime's DLLs ship beside it.
# Qt itself is built with this file too, before the cache exists. Its target is the Windows line of
# the set test in cmake/cross-targets.txt (as targets_windows in scripts/lib/targets.sh).
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/cross-targets.txt" tarvenic_windows
     REGEX "^[^# \t]+-mingw32[ \t].*[ \t]test[ \t]*$")
list(GET tarvenic_windows 0 tarvenic_windows)
string(REGEX MATCH "^[^ \t]+" tarvenic_windows "${tarvenic_windows}")
include("${CMAKE_CURRENT_LIST_DIR}/toolchain-${tarvenic_windows}.cmake")
set(CMAKE_EXE_LINKER_FLAGS_INIT "")
if(TARVENIC_QT_WINDOWS)
  list(APPEND CMAKE_FIND_ROOT_PATH "${TARVENIC_QT_WINDOWS}")
  list(APPEND CMAKE_PREFIX_PATH "${TARVENIC_QT_WINDOWS}")
endif()
