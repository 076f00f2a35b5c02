# Sourced, after scripts/lib/display.sh and scripts/lib/a11y.sh, by tests that listen to what the
# Orca screen reader speaks. Bash only.
#
#   orca_start DIR       speech-dispatcher on a private socket, its generic output module appending
#                        each utterance as one line to DIR/spoken.txt, then Orca with its own settings
#                        folder (DIR/orca-home) and a debug log (DIR/orca-debug.log); returns once
#                        Orca has registered on the accessibility bus
#
# There is no sound card: ALSA's default device is its null device (DIR/orca-home/.asoundrc), which
# speech-dispatcher needs to start its output module at all. Orca runs as a module of Debian's
# python3, not through its launcher: the launcher refuses to start while any process of the same
# user is named "orca", and its --replace would end those. LC_ALL=C.UTF-8 keeps Orca's role words
# stable (English). Every process started here is handed to display_track.

orca_start() {
  local dir=$1 home
  home="$dir/orca-home"
  mkdir -p "$home/speechd/modules" "$home/orca"
  : >"$dir/spoken.txt"

  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$home/.asoundrc"
  # $DATA is the utterance, quoted by the module; each one becomes one line of spoken.txt.
  cat >"$home/speechd/modules/capture.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' | tr -s '\\\\n' ' ' >>'$dir/spoken.txt'; echo >>'$dir/spoken.txt'"
GenericCmdDependency "printf"
AddVoice "en" "MALE1" "capture"
GenericLanguage "en" "en" "utf-8"
CONF
  cat >"$home/speechd/speechd.conf" <<CONF
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
LanguageDefaultModule "en" "capture"
AudioOutputMethod "alsa"
DisableAutoSpawn
CONF
  export SPEECHD_ADDRESS="unix_socket:$dir/speechd.sock"
  HOME=$home XDG_RUNTIME_DIR=$home speech-dispatcher --run-single --timeout 0 \
    --communication-method unix_socket --socket-path "$dir/speechd.sock" \
    --config-dir "$home/speechd" --log-dir "$dir" >"$dir/speechd.log" 2>&1 &
  display_track $!
  poll 10 test -S "$dir/speechd.sock" || {
    echo "orca.sh: speech-dispatcher did not start:" >&2
    cat "$dir/speechd.log" >&2
    return 2
  }

  HOME=$home LC_ALL=C.UTF-8 GSETTINGS_BACKEND=memory /usr/bin/python3 - "$home/orca" \
    "$dir/orca-debug.log" >"$dir/orca.log" 2>&1 <<'PY' &
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.debugFile = open(sys.argv[2], "w")
from orca import orca, settings_manager
if hasattr(settings_manager, "get_manager"):  # Orca 46 and later (Debian 13)
    manager = settings_manager.get_manager()
    prefs_dir = manager.get_prefs_dir
else:  # Orca 43 (Debian 12)
    manager = settings_manager.getManager()
    prefs_dir = manager.getPrefsDir
manager.activate(sys.argv[1], {})
sys.path.insert(0, prefs_dir())
sys.exit(orca.main())
PY
  display_track $!
  # Orca speaks "Screen reader on" once it listens: the whole chain, down to the file, works.
  poll 30 grep -q "Screen reader on" "$dir/spoken.txt" || {
    echo "orca.sh: Orca did not start:" >&2
    tail -n 20 "$dir/orca.log" "$dir/orca-debug.log" >&2
    return 2
  }
}
