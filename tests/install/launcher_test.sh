#!/usr/bin/env bash
# The launcher starts the speech program only when none is running, and ends only one it
# started. Usage: launcher_test.sh LAUNCHER QUIBRANE
set -uo pipefail

launcher="$1"
quibrane="$2"
source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb || exit 1
work="$xvfb_work"
trap 'kill "${running_speech:-}" 2>/dev/null; stop_xvfb' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
speech_windows() { xdotool search --name "^Quibrane\$" 2>/dev/null | wc -l; }

# A stand-in for ミルトカ: it notes how many speech windows it found and ends with status 3.
program="$work/program"
cat >"$program" <<SCRIPT
#!/usr/bin/env bash
xdotool search --name "^Quibrane\\\$" 2>/dev/null | wc -l >"$work/seen"
sleep 0.3
exit 3
SCRIPT
chmod +x "$program"

launch() {
    rm -f "$work/seen"
    timeout 20 "$launcher" --program "$program" "$@" >"$work/output" 2>&1
}

# None running: one is started before the program and ended after it.
launch --speech "$quibrane"
status=$?
[ "$status" -eq 3 ] || fail "no speech program: exit status $status, not the program's 3"
[ "$(cat "$work/seen" 2>/dev/null)" = 1 ] || fail "no speech program: the program saw $(cat "$work/seen" 2>/dev/null) speech windows"
sleep 0.2
[ "$(speech_windows)" = 0 ] || fail "the started speech program outlived the program"
[ -s "$work/output" ] && fail "printed: $(cat "$work/output")"
echo "ok: started and ended the speech program"

# One running already: no second one, and it is left running.
"$quibrane" --log "$work/speech.log" &
running_speech=$!
for _ in $(seq 50); do [ "$(speech_windows)" = 1 ] && break; sleep 0.1; done
launch --speech "$quibrane"
status=$?
[ "$status" -eq 3 ] || fail "speech running: exit status $status"
[ "$(cat "$work/seen" 2>/dev/null)" = 1 ] || fail "speech running: the program saw $(cat "$work/seen" 2>/dev/null) speech windows"
kill -0 "$running_speech" 2>/dev/null || fail "the launcher ended a speech program it had not started"
[ "$(speech_windows)" = 1 ] || fail "the running speech program's window is gone"
kill "$running_speech"
wait "$running_speech" 2>/dev/null
running_speech=""
echo "ok: left a running speech program alone"

# A speech program that cannot be started: the program still runs, and the launcher says why.
launch --speech "$work/no-such-program"
status=$?
[ "$status" -eq 3 ] || fail "missing speech program: exit status $status"
[ "$(cat "$work/seen" 2>/dev/null)" = 0 ] || fail "missing speech program: the program did not run"
grep -q "cannot start" "$work/output" || fail "missing speech program: nothing said"
echo "ok: runs the program without a speech program"

if [ "$failures" -eq 0 ]; then echo "launcher test passed"; else echo "$failures failures"; fi
exit $((failures > 0))
