# Cross build for 32-bit Windows with Debian's MinGW-w64; test programs run under the 32-bit wine
# of an i386 root of their own (scripts/wine32-run.sh).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TARVENIC_MINGW_TRIPLE i686-w64-mingw32)
set(TARVENIC_MINGW_RUNNER "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine32-run.sh")
include("${CMAKE_CURRENT_LIST_DIR}/CrossMinGW.cmake")
