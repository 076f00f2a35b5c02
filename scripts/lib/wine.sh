# Sourced by the scripts that run Windows programs under wine64 on a virtual X display, after
# scripts/lib/display.sh (whose exit trap ends what these functions start, and whose
# display_wait_window and display_wait_no_window wait for the program's windows). Bash only.
#
#   wine_start PREFIX          a private wine prefix in the folder PREFIX (made on first use) with
#                              its own wine server, ended with every process of the prefix at
#                              exit; waits until the prefix is ready
#                              and the fonts Windows gives the window (see wine_windows_fonts)
#   wine_run PROGRAM [ARGS]    scripts/wine-run.sh in that prefix (quiet, no menu entries on Linux)
#   wine_screenshot FILE       the whole screen as PNG
#   wine_wait_exit PID [SECONDS]
#                              waits up to SECONDS (default 20) for the program this shell started
#                              in the background as PID to end; sets wine_exit to its exit code,
#                              or "timeout" (not in $(...): a subshell cannot wait for it)

wine_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# display_dir, the scratch folder, is display.sh's.
# shellcheck disable=SC2154

wine_start() {
  export TARVENIC_WINEPREFIX
  TARVENIC_WINEPREFIX=$(mkdir -p "$1" && cd "$1" && pwd)
  local server
  server=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
  # The prefix's wine server, started before any program: a server started in the background
  # beside the first program raced the one that program starts itself, and on a busy machine the
  # program could look for the loser's socket. Started this way it returns once it accepts
  # programs; it stays for a minute after the last one ends. At exit, before the X server goes,
  # `wineserver -k` ends it and every process of the prefix (wine's own services.exe,
  # winedevice.exe, ... would otherwise outlive it, holding the script's output open).
  WINEPREFIX=$TARVENIC_WINEPREFIX "$server" -p60 >"$display_dir/wineserver.log" 2>&1
  wine_server=$server
  display_at_exit wine_stop
  # The first program makes the prefix (about half a minute); later ones find it ready.
  timeout 300 "$wine_lib_dir/../wine-run.sh" wineboot --init >"$display_dir/wineboot.log" 2>&1 || {
    echo "wine.sh: wineboot failed:" >&2
    cat "$display_dir/wineboot.log" >&2
    return 2
  }
  wine_windows_fonts
}

# Wine has none of the fonts a Windows 10 or 11 gives the window ("Microsoft Sans Serif", "Times New
# Roman", "Arial") and falls back to others of other widths: "Borrar valores" was cut in its
# button. The prefix gets stand-ins from Debian's Liberation fonts under the Windows names
# (scripts/lib/windows_fonts.py), made once per prefix and again when that script changes.
wine_windows_fonts() {
  local fonts=$TARVENIC_WINEPREFIX/drive_c/windows/Fonts
  [ "$fonts/fonts.reg" -nt "$wine_lib_dir/windows_fonts.py" ] && return 0
  /usr/bin/python3 "$wine_lib_dir/windows_fonts.py" "$fonts"
  timeout 60 "$wine_lib_dir/../wine-run.sh" regedit /S 'C:\windows\Fonts\fonts.reg' >/dev/null 2>&1
}

wine_stop() { WINEPREFIX=$TARVENIC_WINEPREFIX timeout 20 "$wine_server" -k >/dev/null 2>&1; }

wine_run() { "$wine_lib_dir/../wine-run.sh" "$@"; }

wine_screenshot() { xwd -root -silent | convert xwd:- "png:$1"; }

# wine_exit is the callers' result.
# shellcheck disable=SC2034
wine_wait_exit() {
  local pid=$1
  wine_exit=timeout
  poll "${2:-20}" process_gone "$pid" || return 0
  wait "$pid" && wine_exit=0 || wine_exit=$?
}
