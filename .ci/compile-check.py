#!/usr/bin/env python3
"""Each source file compiled on its own, with no unity batch around it, by the compiler of a build
folder (GCC for `./run.sh`'s build), syntax only, warnings as errors.

    .ci/compile-check.py BUILD_DIR [--since COMMIT] [--jobs N]

BUILD_DIR is a configured non-unity build (its compile_commands.json); the generated headers and
sources it needs are generated first. With --since only the sources added or changed since COMMIT
are compiled: a source that leans on what another file of its unity batch included fails here
when it is written or edited. Every source takes seconds, so the whole tree (about 2600 sources)
is far beyond a CI run's time on two cores.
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


def changed_files(source, since):
    names = subprocess.run(["git", "-C", source, "diff", "--name-only", since, "HEAD"], check=True,
        capture_output=True, text=True).stdout.split()
    return {os.path.normpath(os.path.join(source, name)) for name in names}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--since")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--list", action="store_true", help="name the sources, compile none")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    source = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    entries = [e for e in compile_commands(build) if os.path.splitext(e["file"])[1] in (".cpp", ".cc", ".cxx", ".c")]
    work = [(e, syntax_command(e)) for e in entries]
    if args.since:
        changed = changed_files(source, args.since)
        work = [(e, words) for e, words in work
            if os.path.normpath(os.path.join(e["directory"], e["file"])) in changed]
    if args.list:
        print("\n".join(os.path.relpath(e["file"], source) for e, _ in work))
        return 0
    print(f"compile check: {len(work)} of {len(entries)} sources", flush=True)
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
