"""Every script the README names is committed with its run bit, so that the
README's commands work on a fresh clone. A script is a named file that
begins with "#!" or that a command line of the README starts with.

    readme_scripts.py REPO
"""

import pathlib
import re
import subprocess
import sys


def named_paths(readme, tracked):
    """Tracked files the README names, by path or by a unique file name,
    and which of them a command line starts with."""
    by_name = {}
    for path in tracked:
        by_name.setdefault(pathlib.PurePosixPath(path).name, []).append(path)
    named, commands = set(), set()
    in_code = False
    for line in readme.splitlines():
        if line.startswith("```"):
            in_code = not in_code
            continue
        words = re.findall(r"[\w./-]+", line)
        for word in words:
            word = word.strip(".")
            if word in tracked:
                named.add(word)
            elif len(by_name.get(word, [])) == 1:
                named.add(by_name[word][0])
        if in_code and words and words[0] in tracked:
            commands.add(words[0])
    return named, commands


def main(repo):
    repo = pathlib.Path(repo)
    listing = subprocess.run(["git", "-C", str(repo), "ls-files", "-s"], capture_output=True,
                             text=True, check=True).stdout
    modes = {}
    for line in listing.splitlines():
        meta, path = line.split("\t", 1)
        modes[path] = meta.split()[0]
    named, commands = named_paths((repo / "README.md").read_text(encoding="utf-8"), modes)
    problems = []
    for path in sorted(named):
        starts = (repo / path).read_bytes()[:2]
        if path not in commands and starts != b"#!":
            continue
        if starts != b"#!":
            problems.append(f"{path}: the README runs it, but it has no #! line")
        if modes[path] != "100755":
            problems.append(f"{path}: mode {modes[path]} in git, not 100755 "
                            f"(git update-index --chmod=+x {path})")
        print(f"{path}: {modes[path]}")
    if not commands:
        problems.append("no command of the README names a tracked script")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
