#!/usr/bin/env bash
# The shared memory the game draws through, its own and the library's, is
# closed to other users and goes with the game however it ends: each segment
# the game made is marked for removal while it runs, and none is left once
# it was killed with SIGKILL, which runs no shutdown at all. The library's
# screen image used to be left behind, 3 MB readable and writable by anyone,
# after every run that did not end through the library's own shutdown.
source "$(dirname "$0")/lib.sh"
fl_setup

# The game's segments, as "shmid perms" lines: the kernel's table, in which
# perms is octal and carries the removal mark (01000).
segments_of()
{
    awk -v pid="$1" 'NR > 1 && $5 == pid { print $2, $3 }' /proc/sysvipc/shm
}

fl_start_game --window
pid=$FL_GAME_PID
made=$(segments_of "$pid")
fl_log "segments of the running game (shmid perms): ${made//$'\n'/, }"
[[ -n $made ]] || fl_fail "the game drew through no shared memory on a local server"
while read -r id perms; do
    [[ -n $id ]] || continue
    ((8#$perms & 8#1000)) || fl_fail "segment $id is not marked for removal (perms $perms)"
    ((8#$perms & 8#077)) && fl_fail "segment $id is open to other users (perms $perms)"
done <<<"$made"

kill -9 "$pid"
wait "$pid" 2>/dev/null
FL_GAME_PID=""
# The server lets go of a client's segments when its connection closes,
# which follows the kill by a moment.
for ((i = 0; i < 30; i++)); do
    left=$(segments_of "$pid")
    [[ -z $left ]] && break
    sleep 0.1
done
[[ -z $left ]] || fl_fail "segments left after SIGKILL (shmid perms): ${left//$'\n'/, }"
fl_pass
