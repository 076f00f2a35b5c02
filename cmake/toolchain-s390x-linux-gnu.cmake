# Cross build for big-endian 64-bit IBM Z Linux.
# Its processor, Debian architecture and test runner: its triplet's line of cmake/cross-targets.txt.
include("${CMAKE_CURRENT_LIST_DIR}/CrossTarget.cmake")
