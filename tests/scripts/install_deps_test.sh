#!/usr/bin/env bash
# scripts/install-deps.sh as root, as an ordinary user who may use sudo and as one who may not.
# The user is the unprivileged "nobody" (so the test needs root, and is skipped without it);
# dpkg-query, apt-get and sudo are stand-ins that record what they are asked, so nothing is
# installed. Only fonts-noto-cjk counts as missing unless a case says nothing is.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-deps.sh"
[ "$(id -u)" -eq 0 ] || { echo "needs root to run the install step as another user"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$script" "$work/install-deps.sh"
failures=0

# A folder of commands holding only what the install step may use, with stand-ins for the
# package tools and, as the case says, a sudo that allows or refuses.
make_commands() {
  local bin="$1" sudo="$2"
  mkdir -p "$bin"
  for tool in grep id cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
  cat >"$bin/dpkg-query" <<'STUB'
#!/bin/bash
[ "${!#}" = fonts-noto-cjk ] && [ -z "${NOTHING_MISSING:-}" ] && { echo -n "unknown ok not-installed"; exit 1; }
echo -n "install ok installed"
STUB
  cat >"$bin/apt-get" <<'STUB'
#!/bin/bash
echo "${VIA_SUDO:+sudo }apt-get $*" >>"$LOG"
STUB
  case "$sudo" in
    allows) printf '#!/bin/bash\n[ "$1" = -n ] && exit 0\nVIA_SUDO=1 exec "$@"\n' >"$bin/sudo" ;;
    refuses) printf '#!/bin/bash\necho "Sorry, user may not run sudo." >&2\nexit 1\n' >"$bin/sudo" ;;
  esac
  chmod 755 "$bin"/*
}

# run_case NAME USER SUDO NOTHING_MISSING EXPECTED_STATUS EXPECTED_CALLS MESSAGE_LINE
run_case() {
  local name="$1" user="$2" sudo="$3" nothing_missing="$4" want_status="$5" want_calls="$6" want_message="$7"
  local dir="$work/$name"
  mkdir -p "$dir" && chmod 777 "$dir" && : >"$dir/log" && chmod 666 "$dir/log"
  make_commands "$dir/bin" "$sudo"
  local as=()
  [ "$user" = nobody ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  local status=0
  "${as[@]}" /usr/bin/env -i PATH="$dir/bin" LOG="$dir/log" NOTHING_MISSING="$nothing_missing" \
    /bin/bash "$work/install-deps.sh" </dev/null >"$dir/out" 2>&1 || status=$?
  local calls
  calls="$(cat "$dir/log")"
  if [ "$status" != "$want_status" ] || [ "$calls" != "$want_calls" ] ||
     { [ -n "$want_message" ] && ! grep -qxF -- "$want_message" "$dir/out"; } ||
     { [ -z "$want_message" ] && [ -s "$dir/out" ]; }; then
    echo "FAILED: $name: status $status (expected $want_status)"
    echo "  apt-get calls: [$calls] (expected [$want_calls])"
    echo "  output:"; sed 's/^/    /' "$dir/out"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

install_calls=$'apt-get update -qq\napt-get install -y -qq --no-install-recommends fonts-noto-cjk'
as_root="  su -c 'apt-get update && apt-get install --no-install-recommends fonts-noto-cjk'"
run_case "root installs what is missing" root none "" 0 "$install_calls" ""
run_case "a user who may use sudo installs through it" nobody allows "" 0 "$(sed 's/^/sudo /' <<<"$install_calls")" ""
run_case "a user without sudo is told what to install as root" nobody none "" 1 "" "$as_root"
run_case "a user sudo refuses is told what to install as root" nobody refuses "" 1 "" "$as_root"
run_case "a user needs nothing when nothing is missing" nobody none 1 0 "" ""

[ "$failures" -eq 0 ]
