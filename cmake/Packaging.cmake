# The Debian package, built by `cpack -G DEB` (make package). Library dependencies are computed
# from the binary by dpkg-shlibdeps; the rest is what the program loads at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvenic)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Tarvenic Soft")
set(CPACK_PACKAGE_CONTACT "Tarvenic Soft <soporte@tarvenic.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ohm's law and power calculator for electronics technicians")
# One string: CPack writes each line as a line of the long description (at most 80 columns).
set(CPACK_PACKAGE_DESCRIPTION
    "Type any two of resistance, voltage, current and power, each in a unit from
a short list, and Tarvenic works out the other two with Ohm's law and the
power law, in the units chosen. Runs in X11 and Wayland sessions.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin is loaded at run time, and the window is laid out for these fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, fonts-dejavu-core")
if(CMAKE_CROSSCOMPILING AND TARVENIC_CROSS_DEBIAN_ARCH)
  # Built against a sysroot of another architecture (Debian 12 by default, cmake/CrossLinux.cmake):
  # dpkg-shlibdeps finds package data only in this machine's own dpkg database, which holds no
  # libraries of that architecture. The libraries the program links (Qt's SVG module only at build
  # time), by their Debian 12 package names, at least the versions it was built against: glibc 2.36
  # and the cross compiler's libstdc++. make test-packages-foreign installs the package with these
  # alone in a clean root of its architecture.
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TARVENIC_CROSS_DEBIAN_ARCH})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         "libc6 (>= 2.36), libgcc-s1 (>= 3.0), libstdc++6 (>= ${CMAKE_CXX_COMPILER_VERSION}), "
         "libqt6core6 (>= ${Qt6_VERSION}), libqt6gui6 (>= ${Qt6_VERSION}), "
         "libqt6widgets6 (>= ${Qt6_VERSION}), ")
endif()
# The Wayland platform plugin: without it a Wayland session runs the window through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tarvenic.example/")
set(CPACK_STRIP_FILES ON)
include(CPack)
