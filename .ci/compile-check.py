#!/usr/bin/env python3
"""Each source file compiled on its own, with no unity batch around it, by the compiler of a build
folder (GCC for `./run.sh`'s build), syntax only, warnings as errors.

    .ci/compile-check.py BUILD_DIR [--since COMMIT | --recent HOURS] [--most N] [--jobs N] [--list]

BUILD_DIR is a configured non-unity build (its compile_commands.json); the generated headers and
sources it needs are generated first. With --since only the sources added or changed since COMMIT
are compiled, and those that include a changed header (directly or through other headers): a
source that leans on what another file of its unity batch included fails here when it, or a
header it includes, is written or edited. Every source takes seconds, so the whole tree (about
2600 sources) is far beyond a CI run's time on two cores.

--recent HOURS takes the range from the history itself: on a branch off main, what the branch
changed since its merge base with main; on main (CI's fresh clone, which cannot know which commits
an earlier run saw), what the first-parent commits of the HOURS before HEAD's commit date changed.
Anchored on HEAD's date, not the clock, the same commit always names the same sources. --most
bounds the sources compiled: the changed ones first, then their includers nearest first; what is
left out is counted.
"""
import argparse
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def compile_commands(build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        return json.load(f)


def syntax_command(entry):
    """The entry's command with its output dropped and -fsyntax-only -Werror added."""
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif word not in ("-c", "-MD", "-MMD"):
            kept.append(word)
    return kept + ["-fsyntax-only", "-Werror"]


def generate(build, jobs):
    """The outputs of the build's generators (interface headers, resource sources), by their own
    commands: ninja would build the libraries their targets link first."""
    listing = subprocess.run(["ninja", "-C", build, "-t", "targets", "all"], check=True, capture_output=True,
        text=True).stdout
    outputs = [line.split(":")[0] for line in listing.splitlines() if line.endswith(": CUSTOM_COMMAND")]
    outputs = [o for o in outputs if o.startswith("generated/") or "/rsrc/" in o]
    if not outputs:
        return
    commands = subprocess.run(["ninja", "-C", build, "-t", "commands", "-s"] + outputs, check=True,
        capture_output=True, text=True).stdout.splitlines()
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for done in pool.map(lambda c: subprocess.run(c, shell=True, cwd=build, capture_output=True, text=True),
                dict.fromkeys(commands)):
            if done.returncode != 0:
                sys.stderr.write(done.stderr)
                raise SystemExit(f"compile check: a generator failed: {done.args}")


def git(source, *arguments):
    return subprocess.run(["git", "-C", source, *arguments], check=True, capture_output=True,
        text=True).stdout.strip()


def has_commit(source, name):
    return subprocess.run(["git", "-C", source, "rev-parse", "--verify", "-q", name + "^{commit}"],
        capture_output=True).returncode == 0


def recent_base(source, hours):
    """The commit the range starts from: the merge base with main on a branch off it, else the
    parent of the oldest first-parent commit within `hours` of HEAD's commit date."""
    head = git(source, "rev-parse", "HEAD")
    for main in ("main", "origin/main"):
        if has_commit(source, main):
            base = git(source, "merge-base", "HEAD", main)
            if base != head:
                return base
            break
    newest = int(git(source, "log", "-1", "--format=%ct", "HEAD"))
    oldest = head
    for line in git(source, "log", "--first-parent", "--format=%H %ct", "HEAD").splitlines():
        commit, date = line.split()
        if newest - int(date) > hours * 3600:
            break
        oldest = commit
    return oldest + "^" if has_commit(source, oldest + "^") else git(source, "hash-object", "-t", "tree", "/dev/null")


def changed_files(source, since):
    """The files changed since the commit, repository-relative; an interface description stands
    for the header generated from it."""
    names = git(source, "diff", "--name-only", since, "HEAD").split()
    return set(names) | {os.path.splitext(n)[0] + ".h" for n in names if n.endswith(".idl")}


def includers(source, headers):
    """Files that include any of the headers, by their path from the top or, beside them, by
    name: one `git grep` a level, levels until no new header joins. Returns {file: level}."""
    level_of, level, frontier = {}, 0, sorted(headers)
    while frontier:
        level += 1
        patterns = []
        for header in frontier:
            patterns += ["-e", f'#include "{header}"', "-e", f'#include "{os.path.basename(header)}"']
        found = subprocess.run(["git", "-C", source, "grep", "-l", "-F", *patterns, "--", "*.h", "*.cpp", "*.cc",
            "*.cxx", "*.c"], capture_output=True, text=True).stdout.split()
        by_name = {os.path.basename(h): h for h in frontier}
        fresh = []
        for name in found:
            if name in level_of or name in headers:
                continue
            # A bare name counts only beside the header; a path from the top anywhere.
            text = open(os.path.join(source, name), errors="replace").read()
            if not any(f'#include "{h}"' in text for h in frontier) and not any(
                    f'#include "{b}"' in text and os.path.dirname(by_name[b]) == os.path.dirname(name) for b in by_name):
                continue
            level_of[name] = level
            if name.endswith(".h"):
                fresh.append(name)
        frontier = fresh
    return level_of


def sources_to_check(source, since):
    """Repository-relative files in checking order with their level (0: changed itself)."""
    changed = changed_files(source, since)
    order = {name: 0 for name in changed}
    for name, level in includers(source, {n for n in changed if n.endswith(".h")}).items():
        order.setdefault(name, level)
    return order


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--since")
    group.add_argument("--recent", type=float, metavar="HOURS")
    parser.add_argument("--most", type=int, help="compile at most N sources, the changed ones first")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--list", action="store_true", help="name the sources, compile none")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    source = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    entries = [e for e in compile_commands(build) if os.path.splitext(e["file"])[1] in (".cpp", ".cc", ".cxx", ".c")]
    work = [(e, syntax_command(e)) for e in entries]
    since = args.since or (recent_base(source, args.recent) if args.recent is not None else None)
    left_out = 0
    if since:
        order = sources_to_check(source, since)
        level = lambda e: order.get(os.path.relpath(os.path.join(e["directory"], e["file"]), source))
        work = sorted(((e, words) for e, words in work if level(e) is not None), key=lambda item: level(item[0]))
    if args.most is not None and len(work) > args.most:
        left_out = len(work) - args.most
        work = work[:args.most]
    if args.list:
        print("\n".join(os.path.relpath(e["file"], source) for e, _ in work))
        return 0
    print(f"compile check: {len(work)} of {len(entries)} sources"
        + (f", changed since {git(source, 'rev-parse', '--short', since)} or including a changed header" if since else "")
        + (f"; {left_out} further off left out" if left_out else ""), flush=True)
    generate(build, args.jobs)

    def check(item):
        entry, words = item
        done = subprocess.run(words, cwd=entry["directory"], capture_output=True, text=True)
        return entry["file"], done.returncode, done.stderr

    failed = 0
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for name, status, errors in pool.map(check, work):
            if status != 0 or errors:
                failed += status != 0
                sys.stderr.write(f"--- {os.path.relpath(name, source)}\n{errors}")
    print(f"compile check: {failed} of {len(work)} sources do not compile on their own", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
