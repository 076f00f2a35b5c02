# Cross build for 64-bit RISC-V Linux (Debian riscv64)
# with Debian's g++-riscv64-linux-gnu; test programs run under qemu-riscv64.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(TARVENIC_CROSS_TRIPLE riscv64-linux-gnu)
set(TARVENIC_CROSS_DEBIAN_ARCH riscv64)
set(TARVENIC_CROSS_QEMU qemu-riscv64)
include("${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake")
