# Cross build for 64-bit MIPS Linux, little-endian (Debian mips64el)
# with Debian's g++-mips64el-linux-gnuabi64; test programs run under qemu-mips64el.
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(TARVENIC_CROSS_TRIPLE mips64el-linux-gnuabi64)
set(TARVENIC_CROSS_DEBIAN_ARCH mips64el)
set(TARVENIC_CROSS_QEMU qemu-mips64el)
include("${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake")
