#!/usr/bin/env bash
# Runs a window test on a real X server with a window manager that draws title bars and
# borders (Xvfb + openbox), on a 1024x600 screen. Without them (install-deps.sh installs both)
# the test is skipped with a message: ctest counts exit code 77 as skipped.
set -u
if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
  echo "SKIP: Xvfb and openbox are needed for this test (scripts/install-deps.sh installs them)"
  exit 77
fi
work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb chooses a free display itself and says which (-displayfd): two tests starting side by
# side must never share one, or the first to end takes the other's screen away.
Xvfb -displayfd 3 -screen 0 1024x600x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if ! [ -s "$work/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
  echo "Xvfb did not start:"; cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager has taken over once it owns the screen's selection.
managed=0
for _ in $(seq 200); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    managed=1
    break
  fi
  sleep 0.1
done
if [ "$managed" = 0 ]; then
  echo "openbox did not take over the screen $DISPLAY:"; cat "$work/openbox.log"
  exit 1
fi

export QT_QPA_PLATFORM=xcb
"$@"
