# Source this file: it prepares a private Wine prefix and an X display for
# running the Windows programs, and tears both down when the shell exits.
#   PELMORA_WINEPREFIX  prefix folder (default: build/wineprefix)
#   PELMORA_XVFB=1      always start a private Xvfb, even when DISPLAY is set
# Afterwards PELMORA_PRIVATE_DISPLAY is 1 when the display is that private
# Xvfb (which has no window manager) and 0 when it is the caller's own.
_pelmora_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${PELMORA_WINEPREFIX:-$_pelmora_root/build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"

_pelmora_xvfb_pid=""
PELMORA_PRIVATE_DISPLAY=0
if [ -z "${DISPLAY:-}" ] || [ "${PELMORA_XVFB:-0}" = 1 ]; then
  # The wine server must see the display from its first call, so the display
  # comes first. Pick a display number nobody uses.
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { _pelmora_display=$n; break; }
  done
  Xvfb ":$_pelmora_display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  _pelmora_xvfb_pid=$!
  export DISPLAY=":$_pelmora_display"
  PELMORA_PRIVATE_DISPLAY=1
  for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$_pelmora_display" ] && break; sleep 0.1; done
fi

pelmora_wine_down() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$_pelmora_xvfb_pid" ] && kill "$_pelmora_xvfb_pid" >/dev/null 2>&1 || true
}
trap pelmora_wine_down EXIT

# Keep the wine server alive between programs, then prepare the prefix (a
# cold one takes several seconds). In the other order the server quits a few
# seconds after each program, and every program pays for its start again.
wineserver -p >/dev/null 2>&1 || true
wineboot -i >/dev/null 2>&1 || true
