# Sourced by scripts and tests that need a Wayland compositor. Bash only.
#
#   source scripts/lib/wayland.sh
#   wayland_start [SIZE]     SIZE: WIDTHxHEIGHT, default 1280x1024
#
# wayland_start starts weston with its X11 back-end inside a private Xvfb of the same size, so that
# screenshots of the Xvfb root show what weston draws and xdotool input on the Xvfb reaches the
# Wayland clients. Weston gets its own XDG_RUNTIME_DIR and socket; the function returns once the
# socket accepts clients. It then exports, for the programs started afterwards:
#   WAYLAND_DISPLAY, XDG_RUNTIME_DIR   the compositor
#   QT_QPA_PLATFORM=wayland            Qt's Wayland plugin, never a fall-back to X11
#   WAYLAND_INPUT_DISPLAY               the Xvfb, for xdotool and screenshots
# and unsets DISPLAY, so nothing reaches X11 by mistake. weston's log is $wayland_dir/weston.log.
#
# Everything started here is ended, and the scratch folder $wayland_dir removed, by wayland_stop,
# which the EXIT trap runs unless the caller sets its own trap first (then call wayland_stop there).
#
#   wayland_start_sway [SIZE]   the same with sway, a compositor that draws the frames itself
#   wayland_track PID       end PID too in wayland_stop
#   wayland_stop

wayland_pids=()
wayland_dir=""

wayland_track() { wayland_pids+=("$@"); }

wayland_stop() {
  local pid
  for pid in "${wayland_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${wayland_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  wayland_pids=()
  [ -z "$wayland_dir" ] || rm -rf "$wayland_dir"
  wayland_dir=""
}
[ -n "$(trap -p EXIT)" ] || trap wayland_stop EXIT

# Starts Xvfb on a display number it picks itself; sets wayland_xvfb_number. (Not to be called in a
# command substitution: the subshell would keep the server's PID from wayland_track.)
wayland_xvfb_number=""
wayland_xvfb() {
  local screen=$1 number=""
  : >"$wayland_dir/display-number"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$wayland_dir/display-number" \
    >"$wayland_dir/xvfb.log" 2>&1 &
  wayland_track $!
  for _ in $(seq 200); do
    number=$(tr -dc 0-9 <"$wayland_dir/display-number")
    [ -n "$number" ] && { wayland_xvfb_number=$number; return 0; }
    sleep 0.05
  done
  echo "wayland.sh: Xvfb did not start:" >&2
  cat "$wayland_dir/xvfb.log" >&2
  return 2
}

wayland_start() {
  local size=${1:-1280x1024} number socket=wayland-tarvenic
  [ -n "$wayland_dir" ] || wayland_dir=$(mktemp -d)
  wayland_xvfb "$size" || return 2
  number=$wayland_xvfb_number
  export WAYLAND_INPUT_DISPLAY=":$number"
  export XDG_RUNTIME_DIR="$wayland_dir/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"

  # Weston 10 spells its back-ends as module files; later versions take these names too.
  DISPLAY=$WAYLAND_INPUT_DISPLAY weston --backend=x11-backend.so --use-pixman --idle-time=0 \
    --width="${size%x*}" --height="${size#*x}" --socket="$socket" --log="$wayland_dir/weston.log" \
    >/dev/null 2>&1 &
  wayland_track $!
  for _ in $(seq 200); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && grep -q 'launching' "$wayland_dir/weston.log" 2>/dev/null && break
    sleep 0.05
  done
  if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    echo "wayland.sh: weston did not start:" >&2
    cat "$wayland_dir/weston.log" >&2
    return 2
  fi
  export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
  unset DISPLAY
}

# The same tests under X11: Xvfb with a window manager (default openbox), DISPLAY exported. (A
# stand-in where scripts/lib/display.sh, which does the same, is not there.)
wayland_x11_start() {
  local wm=${1:-openbox} size=${2:-1280x1024} number
  [ -n "$wayland_dir" ] || wayland_dir=$(mktemp -d)
  wayland_xvfb "$size" || return 2
  number=$wayland_xvfb_number
  export DISPLAY=":$number" XDG_RUNTIME_DIR="$wayland_dir/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  unset WAYLAND_DISPLAY
  "$wm" >"$wayland_dir/wm.log" 2>&1 &
  wayland_track $!
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "wayland.sh: the window manager $wm did not start" >&2
  return 2
}

# A compositor that draws the windows' frames itself: sway, with its X11 back-end inside a private
# Xvfb, exporting what wayland_start exports. sway refuses to run as root; as root it runs as nobody.
wayland_start_sway() {
  local size=${1:-1280x1024} number socket="" as_user=()
  [ -n "$wayland_dir" ] || wayland_dir=$(mktemp -d)
  wayland_xvfb "$size" || return 2
  number=$wayland_xvfb_number
  export WAYLAND_INPUT_DISPLAY=":$number"
  export XDG_RUNTIME_DIR="$wayland_dir/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  printf 'output * bg #336699 solid_color\n' >"$wayland_dir/sway.config"
  if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$wayland_dir"
    chown nobody "$XDG_RUNTIME_DIR" "$wayland_dir/sway.config"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  DISPLAY=$WAYLAND_INPUT_DISPLAY WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "${as_user[@]}" sway -c "$wayland_dir/sway.config" >"$wayland_dir/sway.log" 2>&1 &
  wayland_track $!
  for _ in $(seq 200); do
    socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
    [ -n "$socket" ] && break
    sleep 0.05
  done
  if [ -z "$socket" ]; then
    echo "wayland.sh: sway did not start:" >&2
    cat "$wayland_dir/sway.log" >&2
    return 2
  fi
  export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
  unset DISPLAY
}
