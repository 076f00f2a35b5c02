# Cross build for WebAssembly with Debian's emscripten (3.1.6 on Debian 12, 3.1.69 on Debian 13):
# the core, its tests and core_tables run under node; web/ adds the page's module.
#
# Exceptions are compiled and linked as wasm exceptions (emscripten's default ignores them, and a
# throw would abort). Test programs run under node with its fetch turned off: the glue then reads
# the .wasm beside the .js from the file system instead of fetching a file path.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE emscripten_root OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT emscripten_root)
  set(emscripten_root /usr/share/emscripten)  # Debian's
endif()
include("${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

# emscripten writes its compiled system libraries to a cache: the user's, never /usr/share.
if(NOT DEFINED ENV{EM_CACHE})
  message(FATAL_ERROR "EM_CACHE is not set: scripts/web-build.sh sets it to a folder of the user's cache")
endif()

string(APPEND CMAKE_CXX_FLAGS_INIT " -fwasm-exceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -fwasm-exceptions")

# Speed. emscripten builds its libc++ at -Oz, and libc++'s headers declare std::string's members as
# instantiated there, so every append or copy would call that size-tuned code, helpers not inlined;
# with the extern templates off they are compiled here, at the build's level. Link-time optimisation
# then inlines the arithmetic's small functions into the solve and the formatting across files. A
# solve of make bench-web took 495 ns without either, 400 ns with the first, 337 ns with both (the
# native build 190 ns); exceptions and the 128-bit products cost nothing measurable there.
string(APPEND CMAKE_CXX_FLAGS_INIT " -D_LIBCPP_DISABLE_EXTERN_TEMPLATE -flto")
# The link, where the link-time code generation and binaryen run, at -O3 (after the build type's
# -O2): with Debian 13's emscripten 3.1.69 the solve took 435 ns at -O2 and 370 ns at -O3 (native
# 197 ns); with 3.1.6 the same at both.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -flto -O3")
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
