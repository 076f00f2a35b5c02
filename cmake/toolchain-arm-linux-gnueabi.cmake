# Cross build for 32-bit ARM Linux with software floating point (Debian armel)
# with Debian's g++-arm-linux-gnueabi; test programs run under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(TARVENIC_CROSS_TRIPLE arm-linux-gnueabi)
set(TARVENIC_CROSS_DEBIAN_ARCH armel)
set(TARVENIC_CROSS_QEMU qemu-arm)
# GCC notes on every std::vector iterator passed by value that GCC 7.1 changed how ARM passes it:
# nothing here links code built before then.
string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-psabi")
include("${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake")
