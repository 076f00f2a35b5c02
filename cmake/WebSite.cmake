# The site in the browser as a step of this build: the target `web` (make web) builds the core in
# WebAssembly and the site in wasm/ of this build folder (scripts/web-build.sh, the preset wasm),
# again only in what changed. Not part of `all`: the desktop program builds without emscripten.
# TARVENIC_WEB_ENABLED tells tests/ whether the site and its tests are there.
option(TARVENIC_WEB_TESTS "Build the site in the browser and test it (needs emscripten, node, Chromium)" ON)
find_program(TARVENIC_EMXX em++)
find_program(TARVENIC_NODE node)
set(TARVENIC_WASM_BUILD "${CMAKE_BINARY_DIR}/wasm")
set(TARVENIC_WEB_SITE "${TARVENIC_WASM_BUILD}/site")
set(TARVENIC_WEB_ENABLED OFF)
if(NOT TARVENIC_WEB_TESTS)
  set(web_missing "TARVENIC_WEB_TESTS is OFF")
elseif(NOT (TARVENIC_EMXX AND TARVENIC_NODE))
  set(web_missing "no em++ or node (make deps installs them)")
elseif(CMAKE_CROSSCOMPILING OR TARVENIC_SANITIZE)
  set(web_missing "built from the build for this machine only")
else()
  set(TARVENIC_WEB_ENABLED ON)
endif()

if(TARVENIC_WEB_ENABLED)
  add_custom_target(web
    COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/web-build.sh" "${CMAKE_BINARY_DIR}" "${TARVENIC_WASM_BUILD}"
    DEPENDS render_svg
    USES_TERMINAL
    VERBATIM)
else()
  if(NOT CMAKE_CROSSCOMPILING)
    message(STATUS "The site in the browser is left out: ${web_missing}")
  endif()
  add_custom_target(web COMMAND "${CMAKE_COMMAND}" -E echo "The site in the browser is left out: ${web_missing}")
endif()
