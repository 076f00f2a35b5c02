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
# The Wayland platform plugin: without it a Wayland session runs the window through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tarvenic.example/")
set(CPACK_STRIP_FILES ON)
include(CPack)
