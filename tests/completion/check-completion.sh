#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of lexfold-list, driven twice: its function called as bash calls it, with
# COMP_WORDS and COMP_CWORD, for the values each option takes; and a real interactive bash on a
# terminal, where readline quotes the names and marks folders, for what a user sees on Tab.
# Usage: check-completion.sh LEXFOLD_LIST SOURCE_DIR
set -uo pipefail
lister=$1
completion=$(realpath "$2")/data/completion/lexfold-list
helpers=/usr/share/bash-completion/bash_completion
failed=0
passed=0

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir "$fixture/My Music" "$fixture/Mydocs" "$fixture/Other"
touch "$fixture/My notes.txt" "$fixture/page.ini"
mkdir "$fixture/bin"
ln -s "$(realpath "$lister")" "$fixture/bin/lexfold-list"

# shellcheck source=/dev/null
source "$helpers"
# shellcheck source=/dev/null
source "$completion"
cd "$fixture" || exit 1

complete_line() { # line, its words (the last being completed): the sorted replies
    COMP_LINE=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _lexfold_list "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd'|'
}

# line as typed | the replies expected
cases=(
    "lexfold-list --example |download-page|download-table|m3u|markdown|plain|table"
    "lexfold-list --example d|download-page|download-table"
    "lexfold-list --example=m|m3u|markdown"
    "lexfold-list My|My Music|Mydocs"
    "lexfold-list O|Other"
    "lexfold-list --settings My|My Music|My notes.txt|Mydocs"
    "lexfold-list --save-settings p|page.ini"
    "lexfold-list --output=p|page.ini"
    "lexfold-list --filter |"
    "lexfold-list --file-prefix |"
    "lexfold-list --dir-template M|"
    "lexfold-list --no-|--no-dirs|--no-filter|--no-follow-links|--no-hidden"
    "lexfold-list --depth |"
    "lexfold-list --exclude M|"
    "lexfold-list --one|--one-file-system"
    "lexfold-list --advanced My|My Music|Mydocs"
)
for c in "${cases[@]}"; do
    line=${c%%|*}
    expected=${c#*|}
    expected=${expected#|}
    read -ra words <<<"$line"
    [[ $line == *" " ]] && words+=("")
    # bash splits "--output=p" into three words, as COMP_WORDBREAKS has "=".
    if [[ ${words[-1]} == --*=* ]]; then
        last=${words[-1]}
        unset 'words[-1]'
        words+=("${last%%=*}" "=" "${last#*=}")
    fi
    words[0]=$fixture/bin/lexfold-list
    got=$(complete_line "$fixture/bin/$line" "${words[@]}")
    if [ "$got" = "$expected" ]; then
        passed=$((passed + 1))
    else
        echo "completion of '$line': expected '$expected', got '$got'"
        failed=$((failed + 1))
    fi
done

# The same on a terminal: what readline makes of the replies.
terminal=$(
    PATH=$fixture/bin:$PATH HELPERS=$helpers COMPLETION=$completion python3 - <<'PY'
import os, pty, select, sys, time

pid, fd = pty.fork()
if pid == 0:
    env = dict(os.environ, PS1="$ ", TERM="dumb", INPUTRC="/dev/null", HISTFILE="/dev/null")
    os.execvpe("bash", ["bash", "--norc", "--noprofile", "-i"], env)

def read(until=None, quiet=1.0):
    """Output up to the pattern until, or up to a pause of quiet seconds."""
    out = b""
    deadline = time.time() + 20
    while time.time() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.1 if until else quiet)
        if not ready:
            if until:
                continue
            break
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            break
        if not chunk:
            break
        out += chunk
        if until and until.encode() in out:
            break
    return out.decode(errors="replace")

def send(text, until=None):
    os.write(fd, text.encode())
    return read(until)

send("source \"$HELPERS\"; source \"$COMPLETION\"; bind 'set bell-style none'; "
     "echo ready-$((6*7))\n", until="ready-42")
for name, keys in [("list", "lexfold-list My\t\t"), ("quoted", "lexfold-list My\\ \t"),
                   ("examples", "lexfold-list --example \t\t")]:
    print(f"--- {name}")
    print(send(keys))
    send("\x15")
send("exit\n")
PY
)
expect_terminal() { # what, pattern
    if grep -qE -- "$2" <<<"$terminal"; then
        passed=$((passed + 1))
    else
        echo "on the terminal, $1; it showed:"
        echo "$terminal"
        failed=$((failed + 1))
    fi
}
section() { sed -n "/^--- $1\$/,/^--- /p" <<<"$terminal"; }
terminal=$(section list) expect_terminal "My<Tab><Tab> lists both folders marked with /" 'My Music/ +Mydocs/'
terminal=$(section list) expect_terminal "My<Tab> keeps My" '^\$ lexfold-list My$'
terminal=$(section quoted) expect_terminal "My\\ <Tab> completes the folder with the space" 'My\\ Music/'
terminal=$(section examples) expect_terminal "--example <Tab><Tab> lists the names" 'download-page +m3u +plain'
terminal=$(section examples)
if grep -q "HTML" <<<"$terminal"; then
    echo "--example <Tab><Tab> offers words of the descriptions: $terminal"
    failed=$((failed + 1))
else
    passed=$((passed + 1))
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
