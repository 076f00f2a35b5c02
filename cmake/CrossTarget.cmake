# Included by every cmake/toolchain-<triplet>.cmake: reads the line of that triplet in
# cmake/cross-targets.txt and sets CMAKE_SYSTEM_PROCESSOR and, for Linux, TARVENIC_CROSS_TRIPLE,
# TARVENIC_CROSS_DEBIAN_ARCH, TARVENIC_CROSS_MULTIARCH and TARVENIC_CROSS_QEMU before including
# CrossLinux.cmake; for Windows TARVENIC_MINGW_TRIPLE and TARVENIC_MINGW_RUNNER before including
# CrossMinGW.cmake.
get_filename_component(tarvenic_toolchain "${CMAKE_PARENT_LIST_FILE}" NAME_WE)
string(REGEX REPLACE "^toolchain-" "" tarvenic_triplet "${tarvenic_toolchain}")
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/cross-targets.txt" tarvenic_target
     REGEX "^${tarvenic_triplet}[ \t]")
if(NOT tarvenic_target)
  message(FATAL_ERROR "${tarvenic_triplet} is not in cmake/cross-targets.txt")
endif()
string(REGEX REPLACE "[ \t]+" ";" tarvenic_target "${tarvenic_target}")
list(GET tarvenic_target 1 CMAKE_SYSTEM_PROCESSOR)
list(GET tarvenic_target 2 tarvenic_debian_arch)
list(GET tarvenic_target 3 tarvenic_libraries)
list(GET tarvenic_target 4 tarvenic_runner)

if(tarvenic_triplet MATCHES "-mingw32$")
  set(TARVENIC_MINGW_TRIPLE ${tarvenic_triplet})
  set(TARVENIC_MINGW_RUNNER "${CMAKE_CURRENT_LIST_DIR}/../scripts/${tarvenic_runner}")
  include("${CMAKE_CURRENT_LIST_DIR}/CrossMinGW.cmake")
else()
  set(TARVENIC_CROSS_TRIPLE ${tarvenic_triplet})
  set(TARVENIC_CROSS_DEBIAN_ARCH ${tarvenic_debian_arch})
  if(tarvenic_libraries STREQUAL "=")
    set(TARVENIC_CROSS_MULTIARCH ${tarvenic_triplet})
  else()
    set(TARVENIC_CROSS_MULTIARCH ${tarvenic_libraries})
  endif()
  set(TARVENIC_CROSS_QEMU ${tarvenic_runner})
  include("${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake")
endif()
