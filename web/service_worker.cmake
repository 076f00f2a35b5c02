# Writes the site's service worker from its template: {{build}} becomes a name made from the contents
# of the site's files, /* {{files}} */ the list of them to cache. The page is listed once, as "./"
# (the manifest's start): the worker answers index.html from that entry.
#   cmake -DSITE=<site folder> -DFILES=<name>,<name>... -DTEMPLATE=<sw.js> -DOUTPUT=<file> -P service_worker.cmake
string(REPLACE "," ";" files "${FILES}")
list(SORT files)
set(sums "")
set(list "\"./\"")
foreach(name IN LISTS files)
  file(SHA256 "${SITE}/${name}" sum)
  string(APPEND sums "${sum}  ${name}\n")
  if(NOT name STREQUAL "index.html")
    string(APPEND list ", \"${name}\"")
  endif()
endforeach()
string(SHA256 build "${sums}")
string(SUBSTRING "${build}" 0 16 build)
file(READ "${TEMPLATE}" worker)
string(REPLACE "{{build}}" "${build}" worker "${worker}")
string(REPLACE "/* {{files}} */" "${list}" worker "${worker}")
file(WRITE "${OUTPUT}" "${worker}")
