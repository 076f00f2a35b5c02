#!/bin/bash
# Qt for 64-bit Windows, built once per machine from Debian's own Qt sources with MinGW-w64 (POSIX
# threads) and installed in a cache folder outside the work tree, keyed by the Qt version and a
# hash of the configure options and of this script's change to the sources:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/tarvenic/qt-6.4.2-mingw64-<hash>  (TARVENIC_QT_WINDOWS overrides)
# so that a change of options never takes up an older cache. Only Qt Core, Gui, Widgets, Test and
# the Windows platform and style plugins, built for size: no OpenGL, network, SQL, D-Bus, printing,
# and none of the dialogs, views and formats the program never shows. The cache also keeps what
# the downloads' notices name: the Debian source package (tarvenic-qt-source.txt), Debian's record
# of its copyrights (tarvenic-qt-copyright) and the change made to it (tarvenic-qt.patch). The
# sources come through `apt-get source` with a private apt folder holding a deb-src line for the
# mirror this machine uses; the system's apt configuration is left alone. The host's
# moc, rcc and uic (qt6-base-dev) do the build-time work. A finished cache holds the file
# tarvenic-cache.done; an unfinished build (in <cache>.work) is taken up where it stopped.
#   scripts/qt-windows.sh            build the cache unless it is there; print its folder
#   scripts/qt-windows.sh --path     print the cache folder only
# The build's output goes to <cache>.log. JOBS (default: the number of cores) sets the parallelism.
set -euo pipefail

qt_version=6.4.2
suite=bookworm
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/tarvenic"

# Debian's source leaves out src/3rdparty/wintab, which only the tablet support needs (tabletevent
# off). With OpenGL off, dynamic OpenGL loading has nothing to load (dynamicgl off). Size: -Os
# (optimize_size), and the features below off; the program and its tests use none of them. Time
# stamps and build paths stay out of the DLLs (the same bytes from every build folder).
qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON
  -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF
  -DFEATURE_zstd=OFF -DFEATURE_openssl=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
  -DFEATURE_mimetype_database=OFF -DFEATURE_islamiccivilcalendar=OFF -DFEATURE_jalalicalendar=OFF
  -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_movie=OFF -DFEATURE_pdf=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_sessionmanager=OFF -DFEATURE_systemtrayicon=OFF
  -DFEATURE_graphicsview=OFF -DFEATURE_filedialog=OFF -DFEATURE_colordialog=OFF
  -DFEATURE_fontdialog=OFF -DFEATURE_wizard=OFF -DFEATURE_mdiarea=OFF -DFEATURE_calendarwidget=OFF
  -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF -DFEATURE_splashscreen=OFF -DFEATURE_undoview=OFF
  -DFEATURE_keysequenceedit=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_columnview=OFF
  -DFEATURE_datawidgetmapper=OFF -DFEATURE_errormessage=OFF -DFEATURE_commandlinkbutton=OFF
  "-DCMAKE_C_FLAGS=-ffile-prefix-map=@WORK@=qt" "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=@WORK@=qt"
  "-DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp"
  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp"
)
# The change made to Debian's source (its diff goes into the cache as tarvenic-qt.patch). With
# Direct2D off, Qt Gui leaves out its DirectWrite 3 font database, but the Windows platform plugin
# still creates one when directwrite3 is on (an undefined reference when qwindows.dll is linked):
# the plugin's two uses get the condition that Gui's build has.
patch_file=src/plugins/platforms/windows/qwindowsintegration.cpp
patch_sed='s/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/'
key="$(printf '%s\n' "${qt_options[@]}" "$patch_file" "$patch_sed" | sha256sum | cut -c1-10)"
prefix="${TARVENIC_QT_WINDOWS:-$cache_root/qt-$qt_version-mingw64-$key}"

if [[ "${1:-}" == --path ]]; then
  echo "$prefix"
  exit 0
fi
if [[ -f "$prefix/tarvenic-cache.done" ]]; then
  echo "$prefix"
  exit 0
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/targets.sh
source "$here/lib/targets.sh"
triplet=$(targets_windows)
host_cmake=/usr/lib/$(dpkg-architecture -qDEB_BUILD_MULTIARCH)/cmake

for need in "$host_cmake/Qt6CoreTools" "/usr/bin/$triplet-g++-posix" /usr/bin/ninja /usr/bin/dpkg-source; do
  [[ -e "$need" ]] || {
    echo "qt-windows.sh: $need is missing (make deps-windows installs what the build needs)" >&2
    exit 1
  }
done

work="$prefix.work"
log="$prefix.log"
jobs="${JOBS:-$(nproc)}"
mkdir -p "$(dirname "$prefix")"

# One build at a time: a second caller waits for the first one's cache.
exec 9>"$prefix.lock"
if ! flock -n 9; then
  echo "qt-windows.sh: waiting for the Qt build already running (log: $log)" >&2
  flock 9
fi
if [[ -f "$prefix/tarvenic-cache.done" ]]; then
  echo "$prefix"
  exit 0
fi
echo "qt-windows.sh: building Qt $qt_version for Windows in $prefix (about 45 minutes on two cores); log: $log" >&2

# The mirror of this machine's Debian sources (deb822 or one-line form), else Debian's own.
# A form that is missing (a fresh root has only /etc/apt/sources.list) is no error.
mirror() {
  local uri
  uri="$({ grep -hs -E '^URIs:' /etc/apt/sources.list.d/*.sources || true; } |
    awk '{ for (i = 2; i <= NF; i++) if ($i ~ /\/debian\/?$/) { print $i; exit } }')"
  if [[ -z "$uri" ]]; then
    uri="$({ grep -hs -E '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list || true; } |
      awk '{ for (i = 2; i <= NF; i++) if ($i ~ /\/debian\/?$/) { print $i; exit } }')"
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

configure_qt() {
  cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain/toolchain-windows-qt.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
    "${qt_options[@]//@WORK@/$work}"
}

build() {
  set -x
  local started
  started=$(date +%s)
  rm -rf "$prefix"
  # An unfinished build (stopped with its machine's session, say) goes on where it stopped.
  if [[ -f "$work/src/unpacked" ]]; then
    src="$(find "$work/src" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n 1)"
  else
    rm -rf "$work"
    mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/none" "$work/src"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(mirror) $suite main" \
      >"$work/apt/sources.list"
    local apt=(apt-get -o "Dir::Etc::SourceList=$work/apt/sources.list"
      -o "Dir::Etc::SourceParts=$work/apt/none" -o "Dir::State::Lists=$work/apt/lists"
      -o "Dir::Cache=$work/apt/cache" -o "Debug::NoLocking=1")
    "${apt[@]}" update
    (cd "$work/src" && "${apt[@]}" source "qt6-base")
    src="$(find "$work/src" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n 1)"
    [[ -n "$src" ]] || {
      echo "qt-windows.sh: no qt6-base $qt_version source in $suite" >&2
      return 1
    }
    touch "$work/src/unpacked"
  fi

  if [[ ! -f "$work/src/patched" ]]; then
    cp -p "$src/$patch_file" "$work/src/original.cpp"
    sed -i "$patch_sed" "$src/$patch_file"
    (cd "$src" && diff -u --label "a/$patch_file" --label "b/$patch_file" \
      "$work/src/original.cpp" "$patch_file" >"$work/src/tarvenic-qt.patch") || true
    touch "$work/src/patched"
  fi

  # The toolchain files are copied: a later change in the work tree must not make the Qt build
  # configure itself again.
  mkdir -p "$work/toolchain"
  cp -p "$here/../cmake/toolchain-windows-qt.cmake" "$here/../cmake/toolchain-$triplet.cmake" \
    "$here/../cmake/CrossTarget.cmake" "$here/../cmake/cross-targets.txt" \
    "$here/../cmake/CrossMinGW.cmake" "$work/toolchain/"

  # A build folder left by another work tree (whose toolchain path is gone) starts afresh.
  configure_qt || {
    rm -rf "$work/build"
    configure_qt
  }
  cmake --build "$work/build" --parallel "$jobs"
  cmake --install "$work/build"
  cp "$work/src/tarvenic-qt.patch" "$prefix/"
  cp "$src/debian/copyright" "$prefix/tarvenic-qt-copyright"
  (cd "$src" && echo "$(dpkg-parsechangelog -S Source) $(dpkg-parsechangelog -S Version) ($suite)") \
    >"$prefix/tarvenic-qt-source.txt"
  echo "Qt $qt_version $(basename "$src") built; the run that finished it took" \
    "$(($(date +%s) - started)) s" >"$prefix/tarvenic-cache.done"
  rm -rf "$work"
}

# build runs under set -e, so not as the condition of an if: the first failing step ends it.
# The trap runs inside build, whose output goes to the log: it speaks through fd 8.
exec 8>&2
set -o errtrace
trap 'echo "qt-windows.sh: the Qt build failed; the end of $log:" >&8; tail -n 30 "$log" >&8; exit 1' ERR
build >"$log" 2>&1
trap - ERR
echo "$prefix"
