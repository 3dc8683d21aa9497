#!/usr/bin/env python3
"""The lines a change touches, formatted as .clang-format describes: the same range of commits as
the compile check (on a branch, since its merge base with main; on main, the last COUNT
first-parent commits, 40 unless given: recent_range.py). Lines nobody touched are left as they are,
a moved file's too where the move left them alone.

    .ci/format-check.py [--recent [COUNT] | --since COMMIT] [--fix]

Prints what clang-format would change and exits 1 when it would change anything; --fix formats
those lines in place instead.
"""
import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys

from recent_range import RECENT_COMMITS, add_range_options, git, recent_base

EXTENSIONS = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp")
HUNK = re.compile(r"^@@ -\S+ \+(\d+)(?:,(\d+))? @@")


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


def changed_lines(source, since):
    """{file: [(first, last), ...]}: the lines of the working tree's files that the range added or
    changed. Renames are followed, so that a moved file counts only the lines the move changed (git
    clang-format's diff follows none, and would format a moved file whole)."""
    diff = git(source, "diff", "-M", "-U0", "--no-color", "--no-ext-diff", "--diff-filter=ACMR", since, "--",
        *(f"*{extension}" for extension in EXTENSIONS))
    ranges, name = {}, None
    for line in diff.splitlines():
        if line.startswith("+++ "):
            name = line[len("+++ b/"):] if line.startswith("+++ b/") else None
        elif name and (hunk := HUNK.match(line)) and hunk.group(2) != "0":
            first = int(hunk.group(1))
            ranges.setdefault(name, []).append((first, first + int(hunk.group(2) or 1) - 1))
    return ranges


def formatted(source, formatter, name, ranges):
    """The file's bytes with the lines of `ranges` formatted as the .clang-format above it says."""
    result = subprocess.run([formatter, *(f"--lines={first}:{last}" for first, last in ranges), name],
        cwd=source, capture_output=True)
    if result.returncode != 0:
        sys.exit(f"format check: clang-format failed on {name}: {result.stderr.decode(errors='replace').strip()}")
    return result.stdout


def lines_of(data):
    return data.decode("utf-8", errors="surrogateescape").splitlines(True)


def main():
    parser = argparse.ArgumentParser()
    add_range_options(parser)
    parser.add_argument("--fix", action="store_true", help="format the lines in place")
    args = parser.parse_args()
    # A file's bytes that are not UTF-8 print as they are.
    sys.stdout.reconfigure(errors="surrogateescape")
    source = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    since = args.since or recent_base(source, RECENT_COMMITS if args.recent is None else args.recent)
    install()
    formatter = tool("clang-format")
    range_name = git(source, "rev-parse", "--short", since)
    unformatted = []
    for name, ranges in sorted(changed_lines(source, since).items()):
        with open(os.path.join(source, name), "rb") as file:
            written = file.read()
        wanted = formatted(source, formatter, name, ranges)
        if wanted == written:
            continue
        unformatted.append(name)
        if args.fix:
            with open(os.path.join(source, name), "wb") as file:
                file.write(wanted)
        else:
            sys.stdout.writelines(difflib.unified_diff(lines_of(written), lines_of(wanted), f"a/{name}", f"b/{name}"))
    if not unformatted:
        print(f"format check: the lines changed since {range_name} are formatted")
        return
    if args.fix:
        print(f"format check: formatted the lines changed since {range_name} in {len(unformatted)} files")
        return
    print(f"format check: FAILED: lines changed since {range_name} in {len(unformatted)} files are not formatted "
        f"as .clang-format says; `.ci/format-check.py --since {range_name} --fix` formats them", file=sys.stderr)
    sys.exit(1)


if __name__ == "__main__":
    main()
