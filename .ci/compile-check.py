#!/usr/bin/env python3
"""Each source file compiled on its own, with no unity batch around it, by the compiler of a build
folder (GCC for `./run.sh`'s build), syntax only, warnings as errors.

    .ci/compile-check.py BUILD_DIR [--since COMMIT | --recent [COUNT]] [--most N]
                         [--slice K/N | --rotate N] [--batches] [--jobs N] [--list]

BUILD_DIR is a configured build (its compile_commands.json); a unity batch there stands for each
source it includes, compiled with the batch's command. The generated headers and sources it needs
are generated first. With --since only the sources added or changed since COMMIT are compiled, and
those that include a changed header (directly or through other headers): a source that leans on
what another file of its unity batch included fails here when it, or a header it includes, is
written or edited. Every source takes seconds, so the whole tree (about 2600 sources) is far
beyond a CI run's time on two cores.

--recent [COUNT] takes the range from the history itself, by commits: on a branch off main, what
the branch changed since its merge base with main; on main (CI's fresh clone, which cannot know
which commits an earlier run saw), what the last COUNT first-parent commits changed (40 unless
given); the format check takes the same range (recent_range.py). The same commit always names the
same sources. --most bounds the changed sources compiled: the changed ones first, then their
includers nearest first; what is left out is counted.

--slice K/N adds the K-th of N fixed slices of every source (by a checksum of its path, so that a
new source leaves the others in their slices); --rotate N takes K from HEAD's count of
first-parent commits, so that successive commits of the main line check every source alone
within N of them.

--batches adds what the build compiles, unity batches as they are: alone, everything (every
target's code through the build folder's compiler, syntax only: about half the compiling of a
build, and no links); with a range or a slice, the batches of the changed sources and the same
slice of all batches.
"""
import argparse
import json
import os
import re
import shlex
import subprocess
import sys
import zlib
from concurrent.futures import ThreadPoolExecutor

from recent_range import add_range_options, git, recent_base


def compile_commands(build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        return json.load(f)


def words_of(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def syntax_command(words):
    """The command with its output dropped and -fsyntax-only -Werror added."""
    kept, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif word not in ("-c", "-MD", "-MMD"):
            kept.append(word)
    return kept + ["-fsyntax-only", "-Werror"]


def translation_units(build):
    """(file, directory, command, sources) of everything the build compiles, unity batches as they
    are, with the paths of the sources a batch includes."""
    units = []
    for entry in compile_commands(build):
        name = entry["file"]
        if os.path.splitext(name)[1] not in (".cpp", ".cc", ".cxx", ".c"):
            continue
        included = []
        if is_batch(name):
            with open(name) as batch:
                included = re.findall(r'^#include "([^"]+)"$', batch.read(), re.M)
        units.append((name, entry["directory"], syntax_command(words_of(entry)), included))
    return units


def is_batch(name):
    return os.path.basename(os.path.dirname(name)) == "unity"


def sources(build, source):
    """(file, directory, command) of every source. A unity batch's sources take its command, less
    the warning option only batches need (a class based on one of an anonymous namespace is fine in
    its own source, not in an included one)."""
    generated = os.path.join(build, "generated")
    found = []
    for name, directory, words, included in translation_units(build):
        if not is_batch(name):
            found.append((name, directory, words))
        for relative in included:
            path = os.path.join(source, relative)
            path = path if os.path.exists(path) else os.path.join(generated, relative)
            own = [path if w == name else w for w in words if w != "-Wno-subobject-linkage"]
            found.append((path, directory, own))
    # A source several targets compile alike is checked once.
    return list({(name, tuple(words)): (name, directory, words) for name, directory, words in found}.values())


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


def slice_of(text, rotate, source):
    """(K, N) from "K/N", or from HEAD's first-parent commit count for --rotate N."""
    if rotate is not None:
        return int(git(source, "rev-list", "--count", "--first-parent", "HEAD")) % rotate, rotate
    index, count = (int(part) for part in text.split("/"))
    if not 0 <= index < count:
        raise SystemExit(f"compile check: no slice {text}")
    return index, count


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    add_range_options(parser)
    parser.add_argument("--most", type=int, help="compile at most N changed sources, the changed ones first")
    rotation = parser.add_mutually_exclusive_group()
    rotation.add_argument("--slice", metavar="K/N", help="and the K-th of N fixed slices of every source")
    rotation.add_argument("--rotate", type=int, metavar="N", help="and the slice HEAD's commit count names")
    parser.add_argument("--batches", action="store_true",
        help="and the unity batches as they are: all of them, or those of the changed sources and the slice")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--list", action="store_true", help="name the sources, compile none")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    source = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    everything = sources(build, source)
    relative = lambda item: os.path.relpath(item[0], source)
    since = args.since or (recent_base(source, args.recent) if args.recent is not None else None)
    sliced = args.slice is not None or args.rotate is not None
    work, left_out, said = everything, 0, []
    if since or sliced or args.batches:
        work = []
    if since:
        order = sources_to_check(source, since)
        work = sorted((item for item in everything if relative(item) in order), key=lambda item: order[relative(item)])
        said.append(f"changed since {git(source, 'rev-parse', '--short', since)} or including a changed header")
    if args.most is not None and len(work) > args.most:
        left_out = len(work) - args.most
        work = work[:args.most]
    sliced_count = 0
    if sliced:
        index, count = slice_of(args.slice, args.rotate, source)
        chosen = {item[0] for item in work}
        added = [item for item in everything if item[0] not in chosen and zlib.crc32(relative(item).encode()) % count == index]
        work += added
        sliced_count = len(added)
        said.append(f"slice {index}/{count}")
    alone = len(work)
    if args.batches:
        units = translation_units(build)
        if since or sliced:
            # The batches of the changed sources and a slice of all batches by the same turn; a
            # source outside the batches was compiled on its own already, if at all.
            changed = {relative(item) for item in work[:alone - sliced_count]}
            units = [u for u in units if is_batch(u[0]) and (changed.intersection(u[3]) or (sliced
                and zlib.crc32(os.path.relpath(u[0], build).encode()) % count == index))]
        work += [unit[:3] for unit in units]
        said.append(f"then {len(units)} of the build's translation units as they are "
            f"({sum(is_batch(unit[0]) for unit in units)} of them unity batches)")
    if args.list:
        print("\n".join(relative(item) for item in work))
        return 0
    print(f"compile check: {alone} of {len(everything)} sources on their own" + "".join(", " + s for s in said)
        + (f"; {left_out} further off left out" if left_out else ""), flush=True)
    generate(build, args.jobs)

    def check(item):
        name, directory, words = item
        done = subprocess.run(words, cwd=directory, capture_output=True, text=True)
        return name, done.returncode, done.stderr

    failed = 0
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for name, status, errors in pool.map(check, work):
            if status != 0 or errors:
                failed += status != 0
                sys.stderr.write(f"--- {os.path.relpath(name, source)}\n{errors}")
    print(f"compile check: {failed} of {len(work)} do not compile", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
