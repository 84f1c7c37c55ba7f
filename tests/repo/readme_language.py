"""The C++ standard the README names is the one the build compiles with
(CMAKE_CXX_STANDARD in the top CMakeLists.txt), and the README names no other.

    readme_language.py REPO
"""

import pathlib
import re
import sys


def main(repo):
    repo = pathlib.Path(repo)
    build = re.search(r"set\(CMAKE_CXX_STANDARD (\d+)\)",
                      (repo / "CMakeLists.txt").read_text(encoding="utf-8"))
    if not build:
        print("CMakeLists.txt sets no CMAKE_CXX_STANDARD", file=sys.stderr)
        return 1
    named = set(re.findall(r"C\+\+(\d+)", (repo / "README.md").read_text(encoding="utf-8")))
    print(f"build: C++{build.group(1)}; README: {', '.join(f'C++{n}' for n in sorted(named))}")
    if named != {build.group(1)}:
        print(f"the README should name C++{build.group(1)} alone", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
