# Writes FILE's brotli and gzip forms beside it (FILE.br, FILE.gz) and keeps each only where it is
# smaller than FILE; gzip without name or time, so that the bytes depend on the file alone. STAMP
# gets the forms kept, and is the rule's output whichever they are.
#   cmake -DFILE=<file> -DSTAMP=<file> -DBROTLI=<brotli> -DGZIP=<gzip> -P precompress.cmake
execute_process(COMMAND "${BROTLI}" --best --stdout "${FILE}" OUTPUT_FILE "${FILE}.br" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${GZIP}" --best --no-name --stdout "${FILE}" OUTPUT_FILE "${FILE}.gz"
                COMMAND_ERROR_IS_FATAL ANY)
file(SIZE "${FILE}" size)
set(kept "")
foreach(form IN ITEMS br gz)
  file(SIZE "${FILE}.${form}" packed)
  if(packed LESS size)
    string(APPEND kept "${form}\n")
  else()
    file(REMOVE "${FILE}.${form}")
  endif()
endforeach()
file(WRITE "${STAMP}" "${kept}")
