# NOTICES.txt of the Windows downloads, made when the build is configured: our own terms first, then
# every other party's software that ships beside tarvenic.exe, with its licence, its exact version
# and where its source is. The texts come from this machine: the Qt cache (its Debian source
# package, the change made to it, Debian's record of its copyrights) and the copyright files of the
# Debian packages the MinGW-w64 run time comes from.
function(tarvenic_read_required out path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${path} is missing: the Windows downloads' notices need it")
  endif()
  file(READ "${path}" text)
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The part of a text from the first line holding `first` up to (not including) `last`.
function(tarvenic_slice out text first last)
  string(FIND "${text}" "${first}" begin)
  if(begin LESS 0)
    message(FATAL_ERROR "\"${first}\" not found for the Windows notices")
  endif()
  string(SUBSTRING "${text}" ${begin} -1 rest)
  string(FIND "${rest}" "${last}" end)
  string(SUBSTRING "${rest}" 0 ${end} slice)
  string(STRIP "${slice}" slice)
  set(${out} "${slice}" PARENT_SCOPE)
endfunction()

function(tarvenic_debian_package out file)
  execute_process(COMMAND dpkg-query -S "${file}" OUTPUT_VARIABLE owner
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "No Debian package holds ${file}")
  endif()
  string(REGEX REPLACE ":.*" "" owner "${owner}")
  execute_process(COMMAND dpkg-query -W -f=\${Version}|\${source:Package}|\${source:Version} "${owner}"
                  OUTPUT_VARIABLE fields)
  string(REPLACE "|" ";" fields "${fields}")
  set(${out} "${owner}" ${fields} PARENT_SCOPE)
endfunction()

function(tarvenic_windows_notices out qt_prefix runtime_dlls)
  tarvenic_read_required(own "${PROJECT_SOURCE_DIR}/assets/copyright")
  tarvenic_slice(own "${own}" "Copyright:" "\n\n")
  tarvenic_read_required(qt_source "${qt_prefix}/tarvenic-qt-source.txt")
  string(STRIP "${qt_source}" qt_source)
  tarvenic_read_required(qt_patch "${qt_prefix}/tarvenic-qt.patch")
  tarvenic_read_required(qt_copyright "${qt_prefix}/tarvenic-qt-copyright")
  tarvenic_read_required(lgpl3 /usr/share/common-licenses/LGPL-3)
  tarvenic_read_required(gpl3 /usr/share/common-licenses/GPL-3)
  string(REGEX MATCH "qt6-base ([^ ]+)" _ "${qt_source}")
  set(qt_debian_version "${CMAKE_MATCH_1}")

  set(gcc_dll "")
  set(pthread_dll "")
  foreach(dll IN LISTS runtime_dlls)
    if(dll MATCHES "libstdc")
      set(gcc_dll "${dll}")
    elseif(dll MATCHES "winpthread")
      set(pthread_dll "${dll}")
    endif()
  endforeach()
  tarvenic_debian_package(gcc_package "${gcc_dll}")
  list(GET gcc_package 0 gcc_name)
  list(GET gcc_package 1 gcc_version)
  list(GET gcc_package 2 gcc_source)
  list(GET gcc_package 3 gcc_source_version)
  tarvenic_read_required(gcc_copyright "/usr/share/doc/${gcc_name}/copyright")
  tarvenic_slice(gcc_exception "${gcc_copyright}" "GCC RUNTIME LIBRARY EXCEPTION" "\n\n\nlibquadmath")
  tarvenic_debian_package(pthread_package "${pthread_dll}")
  list(GET pthread_package 0 pthread_name)
  list(GET pthread_package 1 pthread_version)
  list(GET pthread_package 2 pthread_source)
  list(GET pthread_package 3 pthread_source_version)
  tarvenic_read_required(pthread_copyright "/usr/share/doc/${pthread_name}/copyright")
  tarvenic_slice(pthread_files "${pthread_copyright}" "Files: mingw-w64-libraries/winpthreads/*"
                 "Files: mingw-w64-libraries/winpthreads/src/clock.c")
  tarvenic_slice(expat "${pthread_copyright}" "License: expat\n Permission" "\n\n")

  set(rule "============================================================")
  file(WRITE "${out}" "Tarvenic ${PROJECT_VERSION} for Windows
${rule}

${own}

${rule}
Other software in this download
${rule}

Tarvenic runs on libraries of other parties, which come with it as separate
files under their own licences. Nothing in this section limits what those
licences allow you to do with those files.

1. Qt ${Qt6_VERSION}: Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll,
   platforms/qwindows.dll, styles/qwindowsvistastyle.dll

   Licence: GNU Lesser General Public License version 3 (LGPL 3), which is
   a set of additional permissions on the GNU General Public License
   version 3 (GPL 3); both texts are at the end of this file.

   Built with MinGW-w64 from the Debian source package ${qt_source},
   by scripts/qt-windows.sh in Tarvenic's source archive, which also holds
   its configure options. The only change made to Debian's source is this
   patch:

${qt_patch}
   How to get the source: on Debian 12, `apt-get source qt6-base=${qt_debian_version}`;
   or from https://snapshot.debian.org/package/qt6-base/${qt_debian_version}/
   (the .dsc, .orig.tar.xz and .debian.tar.xz files). Tarvenic's own
   source archive (Tarvenic-${PROJECT_VERSION}-source.tar.gz) is published
   beside this download.

   Qt is linked dynamically: you may replace these DLLs by your own build of
   Qt ${Qt6_VERSION} (the same configure options keep it compatible), and
   Tarvenic loads it from its folder.

   Qt's source holds code of other parties too (FreeType, HarfBuzz, libpng,
   zlib, PCRE2, double-conversion and others). Debian's record of every
   file's copyright and licence in that source package follows.

--- Copyrights and licences of ${qt_source}
${qt_copyright}

2. GCC's run-time libraries: libstdc++-6.dll, libgcc_s_seh-1.dll

   From the Debian package ${gcc_name} ${gcc_version}.
   Licence: GPL 3 (text at the end of this file) with the GCC Runtime
   Library Exception, version 3.1:

${gcc_exception}

   Their source: `apt-get source ${gcc_source}=${gcc_source_version}` on Debian 12,
   or https://snapshot.debian.org/package/${gcc_source}/${gcc_source_version}/

3. The MinGW-w64 threads library: libwinpthread-1.dll

   From the Debian package ${pthread_name} ${pthread_version}.

${pthread_files}

${expat}

   Its source: `apt-get source ${pthread_source}=${pthread_source_version}` on Debian 12,
   or https://snapshot.debian.org/package/${pthread_source}/${pthread_source_version}/

${rule}
GNU LESSER GENERAL PUBLIC LICENSE, version 3
${rule}

${lgpl3}
${rule}
GNU GENERAL PUBLIC LICENSE, version 3
${rule}

${gpl3}")
endfunction()
