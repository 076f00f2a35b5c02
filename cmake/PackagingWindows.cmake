# The program for Windows: tarvenic.exe with the DLLs it loads, installed flat into one folder
# (Qt's DLLs, the Windows platform and style plugins in their subfolders, the MinGW-w64 run time),
# packed by CPack as an NSIS installer and as a portable zip (make package-windows).

# What the program loads at run time, beside it and in the plugin subfolders.
set(windows_runtime_dlls)
foreach(qt_module IN ITEMS Core Gui Widgets)
  list(APPEND windows_runtime_dlls "$<TARGET_FILE:Qt6::${qt_module}>")
endforeach()
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
                  OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
    message(FATAL_ERROR "The MinGW-w64 run time ${dll} was not found (${CMAKE_CXX_COMPILER})")
  endif()
  get_filename_component(dll_path "${dll_path}" REALPATH)
  list(APPEND windows_runtime_dlls "${dll_path}")
endforeach()
set(windows_platform_plugin "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>")
set(windows_style_plugin "$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>")

install(FILES ${windows_runtime_dlls} DESTINATION .)
install(FILES "${windows_platform_plugin}" DESTINATION platforms)
install(FILES "${windows_style_plugin}" DESTINATION styles)

# The notices of everything in the downloads that is not ours, beside the program and on the
# installer's licence page.
include(WindowsNotices)
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT qt_core_dll)
  get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(qt_windows_prefix "${qt_core_dll}" DIRECTORY)
get_filename_component(qt_windows_prefix "${qt_windows_prefix}" DIRECTORY)
tarvenic_windows_notices("${PROJECT_BINARY_DIR}/NOTICES.txt" "${qt_windows_prefix}"
                         "${windows_runtime_dlls}")
install(FILES "${PROJECT_BINARY_DIR}/NOTICES.txt" DESTINATION .)

# CPACK_STRIP_FILES strips the installed targets only: every other program file is stripped here,
# after the last file is installed (this file is included after the program's folder). Then every
# file and folder takes the time of the last commit (SOURCE_DATE_EPOCH), which the zip and the
# installer record, so that two builds of one commit give the same bytes.
install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(GLOB_RECURSE binaries \"\${root}/*.dll\" \"\${root}/*.exe\")
  foreach(binary IN LISTS binaries)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all \"\${binary}\" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND find \"\${root}\" -exec touch -h -d @\$ENV{SOURCE_DATE_EPOCH} {} +
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
")

# The same files beside the programs of the build folder, so that they run there as installed; the
# window tests load Qt Test too. qt_standard_project_setup() gathers a Windows build's programs in
# one folder (CMAKE_RUNTIME_OUTPUT_DIRECTORY), next to the DLLs they load.
set(dir "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
if(NOT dir)
  set(dir "${PROJECT_BINARY_DIR}")
endif()
add_custom_target(windows_runtime ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}/platforms" "${dir}/styles"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${windows_runtime_dlls} "$<TARGET_FILE:Qt6::Test>"
          "${dir}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${windows_platform_plugin}" "${dir}/platforms"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${windows_style_plugin}" "${dir}/styles"
  VERBATIM)

# make package-windows builds only the program before packing it, not the window tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Tarvenic)
set(CPACK_PACKAGE_VENDOR "Tarvenic Soft")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ohm's law and power calculator for electronics technicians")
set(CPACK_PACKAGE_FILE_NAME "Tarvenic-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tarvenic)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tarvenic)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_BINARY_DIR}/NOTICES.txt")
# LZMA over all files as one block: the DLLs share much, and the installer is a third smaller
# than with the default zlib.
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_STRIP_FILES ON)

# The Start-menu entry "Tarvenic" for tarvenic.exe, which lies at the top of the install folder.
set(CPACK_PACKAGE_EXECUTABLES tarvenic Tarvenic)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# A 64-bit installer into "Program Files" (not "Program Files (x86)"), registered in Apps & features
# with the program's icon, that removes an earlier install first.
set(CPACK_NSIS_EXECUTABLE "${PROJECT_SOURCE_DIR}/scripts/makensis-amd64.sh")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Tarvenic)
set(CPACK_NSIS_DISPLAY_NAME Tarvenic)
set(CPACK_NSIS_MUI_ICON "${TARVENIC_ICO}")
set(CPACK_NSIS_MUI_UNIICON "${TARVENIC_ICO}")
set(CPACK_NSIS_INSTALLED_ICON_NAME tarvenic.exe)
set(CPACK_NSIS_URL_INFO_ABOUT "https://www.tarvenic.example/")
set(CPACK_NSIS_CONTACT "soporte@tarvenic.example")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
include(CPack)
