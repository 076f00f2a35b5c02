# Cross build for 32-bit ARM Linux with hardware floating point.
# Its processor, Debian architecture and test runner: its triplet's line of cmake/cross-targets.txt.
# GCC notes on every std::vector iterator passed by value that GCC 7.1 changed how ARM passes it:
# nothing here links code built before then.
string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-psabi")
include("${CMAKE_CURRENT_LIST_DIR}/CrossTarget.cmake")
