# tarvenic_setup_target(<target> [FUZZER]): the one place that sets the language level, the warnings
# and the instrumentation of a target.
#   TARVENIC_SANITIZE   AddressSanitizer and UndefinedBehaviorSanitizer on every target.
#   TARVENIC_BUILD_FUZZ the same sanitizers, and libFuzzer's coverage on every target; a target marked
#                       FUZZER is a fuzz target and links libFuzzer's main as well.
function(tarvenic_setup_target target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "FUZZER" "" "")
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow
                         $<$<BOOL:${TARVENIC_WERROR}>:-Werror>)
  # clang's -Wconversion brings -Wsign-conversion with it, gcc's does not: the same set for both.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:Clang>:-Wno-sign-conversion>)
  if(TARVENIC_SANITIZE OR TARVENIC_BUILD_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                           -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(TARVENIC_BUILD_FUZZ)
    if(arg_FUZZER)
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
      # Coverage for the fuzzer to follow, in the libraries the fuzz targets link.
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  endif()
endfunction()
