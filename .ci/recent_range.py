"""The range of commits a CI run checks: on a branch off main, what the branch changed since its
merge base with main; on main (CI's fresh clone, which cannot know which commits an earlier run
saw), what the first-parent commits of the HOURS before HEAD's commit date changed. Anchored on
HEAD's date, not the clock, the same commit always names the same range."""
import subprocess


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
