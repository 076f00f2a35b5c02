# Cross build for 64-bit ARM Linux (Debian arm64)
# with Debian's g++-aarch64-linux-gnu; test programs run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TARVENIC_CROSS_TRIPLE aarch64-linux-gnu)
set(TARVENIC_CROSS_DEBIAN_ARCH arm64)
set(TARVENIC_CROSS_QEMU qemu-aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake")
