#!/usr/bin/env bash
# scripts/install-deps.sh while another package run holds the package locks, against stand-ins
# for apt-get, dpkg-query and sudo (nothing is installed): it waits for a lock that is let go
# within its bound, and fails saying why when the lock stays held.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# Every package reads as missing; sudo runs the command as it is.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"

# apt-get as apt 2.6 behaves while $work/held-<step> holds a count of refusals left: "update"
# fails at once on the lists' lock; "install" waits for the dpkg lock for DPkg::Lock::Timeout
# (counted here, not slept) and fails when it is still held.
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
timeout=0
[[ "$1 $2" =~ ^-o\ DPkg::Lock::Timeout=([0-9]+)$ ]] && timeout="${BASH_REMATCH[1]}" && shift 2
step="$1"
echo "$step timeout=$timeout" >>"$WORK/calls"
held="$WORK/held-$step"
if [ -s "$held" ] && [ "$(cat "$held")" -gt 0 ]; then
    echo $(($(cat "$held") - 1)) >"$held"
    if [ "$step" = update ]; then
        echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 7 (apt-get)" >&2
    else
        echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
    fi
    exit 100
fi
exit 0
FAKE
chmod +x "$work/bin/"*
export WORK="$work" PATH="$work/bin:$PATH"

failures=0
check() { # what, expected exit status, expected steps in order (repeats merged), expected words in the output[, wait in s]
    local what="$1" expected="$2" steps="$3" words="$4" wait="${5:-1}" status=0
    TAVRIX_APT_LOCK_WAIT="$wait" "$root/scripts/install-deps.sh" >"$work/out" 2>&1 || status=$?
    local seen
    seen="$(cut -d' ' -f1 "$work/calls" | uniq | paste -sd, -)"
    if [ "$status" -ne "$expected" ] || [ "$seen" != "$steps" ] || grep -qv "timeout=$wait$" "$work/calls" || ! grep -q "$words" "$work/out"; then
        echo "FAILED: $what (status $status, calls $(paste -sd, "$work/calls"))"
        cat "$work/out"
        failures=$((failures + 1))
    fi
    rm -f "$work/calls" "$work/held-"*
}

check "no lock held" 0 "update,install" "Installing"

# A wait far longer than the one retry 5 s later, so that a slow first try cannot use it up.
echo 1 >"$work/held-update"
check "the lists' lock let go after a refusal" 0 "update,install" "Installing" 60

echo 99 >"$work/held-update"
check "the lists' lock held past the wait" 1 "update" "held the package lock for 1 s (apt-get update)"

echo 99 >"$work/held-install"
check "the dpkg lock held past the wait" 1 "update,install" "held the package lock for 1 s (apt-get install)"

[ "$failures" -eq 0 ] && echo "install-deps lock test passed"
exit "$failures"
