#!/usr/bin/env python3
"""The lines a change touches, formatted as .clang-format describes: the same range of commits as
the compile check (on a branch, since its merge base with main; on main, the last COUNT
first-parent commits, 40 unless given: recent_range.py). Lines nobody touched are left as they are.

    .ci/format-check.py [--recent [COUNT] | --since COMMIT]

Prints what clang-format would change and exits 1 when it would change anything.
"""
import argparse
import os
import shutil
import subprocess
import sys

from recent_range import RECENT_COMMITS, add_range_options, git, recent_base

EXTENSIONS = "c,cc,cpp,cxx,h,hh,hpp"
CLEAN = ("no modified files to format", "clang-format did not modify any files")


def tool(name):
    for candidate in (name + "-19", name):
        if shutil.which(candidate):
            return candidate
    raise SystemExit(f"format check: {name} is not installed (apt-get install clang-format-19)")


def install():
    """clang-format-19, the version of the build's compiler, with apt-get when run as root."""
    if shutil.which("clang-format-19") or os.geteuid() != 0 or not shutil.which("apt-get"):
        return
    print("format check: installing clang-format-19")
    environment = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    command = ["apt-get", "install", "-y", "-q", "--no-install-recommends", "clang-format-19"]
    if subprocess.run(command, env=environment, capture_output=True).returncode != 0:
        subprocess.run(["apt-get", "update", "-q"], env=environment, capture_output=True)
        subprocess.run(command, env=environment, capture_output=True)


def main():
    parser = argparse.ArgumentParser()
    add_range_options(parser)
    args = parser.parse_args()
    source = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    since = args.since or recent_base(source, RECENT_COMMITS if args.recent is None else args.recent)
    install()
    formatter = tool("clang-format")
    result = subprocess.run([tool("git-clang-format"), "--binary", shutil.which(formatter), "--diff",
        "--extensions", EXTENSIONS, since, "--"], cwd=source, capture_output=True, text=True)
    output = result.stdout.strip()
    if result.returncode not in (0, 1) or result.stderr.strip():
        sys.exit(f"format check: git clang-format failed: {result.stderr.strip()}")
    range_name = git(source, "rev-parse", "--short", since)
    if not output or output in CLEAN:
        print(f"format check: the lines changed since {range_name} are formatted")
        return
    print(output)
    print(f"format check: FAILED: lines changed since {range_name} are not formatted as .clang-format says; "
        f"`git clang-format-19 {range_name}` formats them", file=sys.stderr)
    sys.exit(1)


if __name__ == "__main__":
    main()
