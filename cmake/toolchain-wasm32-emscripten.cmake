# Cross build for WebAssembly with Debian's emscripten (3.1.6 on Debian 12, 3.1.69 on Debian 13):
# the core, its tests and core_tables run under node; web/ adds the page's module.
#
# Exceptions are compiled and linked as wasm exceptions (emscripten's default ignores them, and a
# throw would abort). Test programs run under node with its fetch turned off: the glue then reads
# the .wasm beside the .js from the file system instead of fetching a file path.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# emscripten writes its compiled system libraries to a cache: the user's, never /usr/share.
if(NOT DEFINED ENV{EM_CACHE})
  message(FATAL_ERROR "EM_CACHE is not set: scripts/web-build.sh sets it to a folder of the user's cache")
endif()

string(APPEND CMAKE_CXX_FLAGS_INIT " -fwasm-exceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -fwasm-exceptions")
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
