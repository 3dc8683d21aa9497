"""The range of commits a CI run checks, chosen by commits, never by their dates: on a branch off
main, what the branch changed since its merge base with main; on main, what its last COUNT
first-parent commits changed (a merge stands for the whole branch it brought). CI's fresh clone
cannot know which commits an earlier run saw, so the range reaches as far back as a session lands
at most: a commit escapes only when more than COUNT land between two runs, whatever their dates
say (a branch fast-forwarded onto main keeps the dates of its commits, hours before the merge)."""
import subprocess

# The first-parent commits a CI run on main takes: the forty a session lands at most, the same
# forty after which the compile check's rotation has taken every source through the compiler.
RECENT_COMMITS = 40


def git(source, *arguments):
    return subprocess.run(["git", "-C", source, *arguments], check=True, capture_output=True,
        text=True).stdout.strip()


def has_commit(source, name):
    return subprocess.run(["git", "-C", source, "rev-parse", "--verify", "-q", name + "^{commit}"],
        capture_output=True).returncode == 0


def recent_base(source, count):
    """The commit the range starts from: the merge base with main on a branch off it, else the
    parent of the oldest of HEAD's last `count` first-parent commits (the empty tree when the
    history holds no more than those)."""
    head = git(source, "rev-parse", "HEAD")
    for main in ("main", "origin/main"):
        if has_commit(source, main):
            base = git(source, "merge-base", "HEAD", main)
            if base != head:
                return base
            break
    commits = git(source, "rev-list", "--first-parent", f"--max-count={count + 1}", "HEAD").split()
    return commits[count] if len(commits) > count else git(source, "hash-object", "-t", "tree", "/dev/null")


def add_range_options(parser):
    """--since COMMIT or --recent [COUNT], the range both checks take."""
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--since", metavar="COMMIT", help="what changed since COMMIT")
    group.add_argument("--recent", type=int, nargs="?", const=RECENT_COMMITS, metavar="COUNT",
        help=f"on main, what the last COUNT first-parent commits changed ({RECENT_COMMITS} unless given); "
        "on a branch, what it changed since its merge base with main")
