# Cross build for 64-bit Windows with Debian's MinGW-w64; test programs run under wine64 in a
# private prefix (scripts/wine-run.sh).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TARVENIC_MINGW_TRIPLE x86_64-w64-mingw32)
set(TARVENIC_MINGW_RUNNER "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh")
include("${CMAKE_CURRENT_LIST_DIR}/CrossMinGW.cmake")
