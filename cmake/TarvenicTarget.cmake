# tarvenic_setup_target(<target>): the one place that sets the language level, the warnings and,
# when TARVENIC_SANITIZE is on, the sanitizers of a target.
function(tarvenic_setup_target target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow
                         $<$<BOOL:${TARVENIC_WERROR}>:-Werror>)
  if(TARVENIC_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                           -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
