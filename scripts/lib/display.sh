# Sourced by every script that needs a virtual X display. Bash only.
#
#   source scripts/lib/display.sh
#   display_start [WM] [SCREEN]   WM: a window manager command such as openbox, or none (default);
#                                 SCREEN: WIDTHxHEIGHTxDEPTH, default 1280x1024x24
#
# display_start starts Xvfb on a display number the server picks itself (-displayfd), so two scripts
# started together never race for the same number, and returns once the server accepts clients.
# -noreset keeps the server alive when its last client, such as a readiness probe, disconnects.
# With a window manager it returns once the manager has announced itself on the root window.
# It exports DISPLAY and a fresh private XDG_RUNTIME_DIR and unsets QT_QPA_PLATFORM, so Qt
# programs started afterwards use this display, and pins the locale and the keymap
# (scripts/lib/environment.sh), so they see the same whatever environment the script was started in.
#
# Everything started here, and every process handed to display_track, is ended when the script
# exits, and the scratch folder $display_dir (made by display_start, also for the script's own
# files) is removed then: this file owns the EXIT trap.
#
#   display_track PID             end PID too at exit
#   display_at_exit COMMAND       run COMMAND (a function name or a program) at exit, before the
#                                 tracked processes are ended
#   display_wait_window PATTERN [SECONDS]
#                                 prints the id of the first visible window whose name matches
#                                 PATTERN, waiting up to SECONDS (default 10); fails if none appears
#   display_wait_no_window PATTERN [SECONDS]
#                                 waits until no visible window's name matches PATTERN (default
#                                 10 s); fails if one is still there
#
# It also sources scripts/lib/poll.sh (poll SECONDS COMMAND, process_gone PID).

# shellcheck source=environment.sh
source "${BASH_SOURCE[0]%/*}/environment.sh"
# shellcheck source=poll.sh
source "${BASH_SOURCE[0]%/*}/poll.sh"

display_pids=()
display_exit_commands=()
display_dir=""

display_track() { display_pids+=("$@"); }
display_at_exit() { display_exit_commands+=("$1"); }

# Newest first: the programs, then the window manager, then the X server they talk to.
display_cleanup() {
  local i
  for ((i = ${#display_exit_commands[@]} - 1; i >= 0; i--)); do "${display_exit_commands[i]}" || true; done
  for ((i = ${#display_pids[@]} - 1; i >= 0; i--)); do kill "${display_pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -z "$display_dir" ] || rm -rf "$display_dir"
}
trap display_cleanup EXIT

display_start() {
  local wm=${1:-none} screen=${2:-1280x1024x24} dir number=""
  [ -n "$display_dir" ] || display_dir=$(mktemp -d)
  dir=$display_dir
  environment_pin
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display-number" \
    >"$dir/xvfb.log" 2>&1 &
  display_track $!
  # Xvfb writes the number once it accepts connections. The file itself is made by the background
  # shell, which may not have run yet.
  if ! poll 10 grep -q '[0-9]' "$dir/display-number"; then
    echo "display.sh: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    return 2
  fi
  number=$(tr -dc 0-9 <"$dir/display-number")
  export DISPLAY=":$number"
  environment_runtime_dir "$dir/runtime"
  unset QT_QPA_PLATFORM

  if [ "$wm" != none ]; then
    "$wm" >"$dir/wm.log" 2>&1 &
    display_track $!
    poll 10 display_wm_announced && return 0
    echo "display.sh: the window manager $wm did not start" >&2
    return 2
  fi
}

display_wm_announced() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# Sets display_window to the first visible window whose name matches PATTERN; fails if there is none.
display_find_window() {
  display_window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [ -n "$display_window" ]
}

display_wait_window() {
  poll "${2:-10}" display_find_window "$1" || return 1
  echo "$display_window"
}

display_no_window() { ! display_find_window "$1"; }
display_wait_no_window() { poll "${2:-10}" display_no_window "$1"; }
