#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher starts the speech program only when none is running, and ends only one it
# started. Usage: launcher_test.sh LAUNCHER QUIBRANE
set -uo pipefail

launcher="$1"
quibrane="$2"
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb || exit 1
work="$xvfb_work"
trap 'kill "${running_speech:-}" 2>/dev/null; stop_xvfb' EXIT
# The speech programs play into a silent sound device of the test's own, whatever sound the
# machine has or lacks, so that they have nothing to say about it.
echo 'pcm.!default { type null }' >"$work/alsa.conf"
export ALSA_CONFIG_PATH="$work/alsa.conf"
unset PULSE_SERVER

source "$(dirname "$0")/../lib.sh"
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

# Stand-ins for a speech program that never shows a window: a wrapper with a child of its own,
# one of them (when asked) ignoring SIGTERM as every process it starts then does.
wrapper() {
    cat >"$work/$1" <<SCRIPT
#!/usr/bin/env bash
$2
echo \$\$ >"$work/$1.pids"
sleep 30 &
echo \$! >>"$work/$1.pids"
wait
SCRIPT
    chmod +x "$work/$1"
}
# Ended, or a zombie left for the system to collect.
all_ended() {
    local pid
    for pid in $(cat "$work/$1.pids" 2>/dev/null); do
        case "$(ps -o stat= -p "$pid" 2>/dev/null)" in "" | Z*) ;; *) return 1 ;; esac
    done
    return 0
}

# The session ends while the launcher waits for the speech window: nothing is left running,
# and ミルトカ is not started.
wrapper slow-speech ""
rm -f "$work/seen"
"$launcher" --program "$program" --speech "$work/slow-speech" >"$work/output" 2>&1 &
launcher_pid=$!
sleep 1
kill -TERM "$launcher_pid"
wait "$launcher_pid"
status=$?
[ "$status" -eq 143 ] || fail "SIGTERM during the wait: exit status $status, not 143"
[ -e "$work/seen" ] && fail "SIGTERM during the wait: the program was started all the same"
sleep 0.2
all_ended slow-speech || fail "SIGTERM during the wait: the speech program's group is still running"
echo "ok: a signal during the wait ends everything"

# A speech program that ignores SIGTERM, started through a wrapper: its whole group is ended.
wrapper stubborn-speech "trap '' TERM"
launch --speech "$work/stubborn-speech"
status=$?
[ "$status" -eq 3 ] || fail "stubborn speech program: exit status $status"
sleep 0.2
all_ended stubborn-speech || fail "a speech program that ignores SIGTERM outlived the launcher"
echo "ok: a speech program that ignores SIGTERM is ended with its group"

# Stand-ins for ミルトカ that run for a while and note, at their end, how many speech windows
# they found: program-N runs N seconds.
for seconds in 1 2 3; do
    cat >"$work/program-$seconds" <<SCRIPT
#!/usr/bin/env bash
sleep $seconds
xdotool search --name "^Quibrane\\\$" 2>/dev/null | wc -l >"$work/seen-\$\$"
SCRIPT
    chmod +x "$work/program-$seconds"
done
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
seen_all() { cat "$work"/seen-* 2>/dev/null | sort | uniq -c | tr -s ' ' | sed 's/^ //'; }
speech_folders() { find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'quibrane-*' | wc -l; }
# The launchers' meeting folder, which the last of them takes away.
meeting_left() { find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'miltoka-launchers-*' | grep -c .; }

# Two launchers one after the other: the second uses the first's speech program, which lives on
# until the second's ミルトカ has ended too.
rm -f "$work"/seen-*
"$launcher" --program "$work/program-1" --speech "$quibrane" &
first=$!
sleep 0.5
"$launcher" --program "$work/program-3" --speech "$quibrane" &
second=$!
# The first launcher waits for the second's ミルトカ before it ends the speech program.
for _ in $(seq 50); do [ -n "$(seen_all)" ] && break; sleep 0.1; done
sleep 0.5
[ "$(speech_windows)" = 1 ] || fail "one after the other: the speech program ended with the first ミルトカ"
wait "$first" "$second"
[ "$(seen_all)" = "2 1" ] || fail "one after the other: the programs saw $(seen_all) speech windows"
sleep 0.3
[ "$(speech_windows)" = 0 ] || fail "one after the other: the speech program outlived both"
[ "$(speech_folders)" = 0 ] || fail "one after the other: the speech program's folder was left"
[ "$(meeting_left)" = 0 ] || fail "one after the other: the launchers' folder was left"
echo "ok: two launchers one after the other share one speech program"

# Two launchers at once: one speech program.
rm -f "$work"/seen-*
"$launcher" --program "$work/program-2" --speech "$quibrane" &
first=$!
"$launcher" --program "$work/program-2" --speech "$quibrane" &
second=$!
sleep 1
[ "$(speech_windows)" = 1 ] || fail "two at once: $(speech_windows) speech programs run"
wait "$first" "$second"
[ "$(seen_all)" = "2 1" ] || fail "two at once: the programs saw $(seen_all) speech windows"
sleep 0.3
[ "$(speech_windows)" = 0 ] || fail "two at once: the speech program outlived both"
[ "$(meeting_left)" = 0 ] || fail "two at once: the launchers' folder was left"
echo "ok: two launchers at once start one speech program"

# The launcher killed: its speech program lives on with ミルトカ, and ends with it.
rm -f "$work"/seen-*
"$launcher" --program "$work/program-2" --speech "$quibrane" &
killed=$!
sleep 0.5
kill -KILL "$killed"
wait "$killed" 2>/dev/null
sleep 0.2
[ "$(speech_windows)" = 1 ] || fail "launcher killed: the speech program ended before ミルトカ"
for _ in $(seq 50); do [ -n "$(seen_all)" ] && break; sleep 0.1; done
[ "$(seen_all)" = "1 1" ] || fail "launcher killed: ミルトカ saw $(seen_all) speech windows"
for _ in $(seq 20); do [ "$(speech_windows)" = 0 ] && break; sleep 0.1; done
[ "$(speech_windows)" = 0 ] || fail "launcher killed: the speech program outlived ミルトカ"
[ "$(speech_folders)" = 0 ] || fail "launcher killed: the speech program's folder was left"
echo "ok: after the launcher is killed the speech program ends with ミルトカ"

if [ "$failures" -eq 0 ]; then echo "launcher test passed"; else echo "$failures failures"; fi
exit $((failures > 0))
