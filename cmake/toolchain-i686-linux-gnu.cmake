# Cross build for 32-bit x86 Linux (Debian i386)
# with Debian's g++-i686-linux-gnu; test programs run under qemu-i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TARVENIC_CROSS_TRIPLE i686-linux-gnu)
set(TARVENIC_CROSS_DEBIAN_ARCH i386)
set(TARVENIC_CROSS_QEMU qemu-i386)
set(TARVENIC_CROSS_MULTIARCH i386-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake")
