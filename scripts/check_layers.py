#!/usr/bin/env python3
"""Fails on an include that points up: a file of src/<folder> may include only its own folder
and the folders its library lists in CMakeLists.txt (`varelo_folder(NAME USES ...)`).

  check_layers.py [--root DIR]   check the tree (default: the checkout this script is in)
  check_layers.py --self-test    show that an upward include is caught and a clean tree passes
"""
import os
import re
import subprocess
import sys
import tempfile

FOLDER_RULE = re.compile(r"^\s*varelo_folder\(\s*(\w+)([^)]*)\)", re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.M)


def allowed_uses(root):
    """Each folder's own name and the folders it may use, from CMakeLists.txt."""
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        text = f.read()
    table = {}
    for name, rest in FOLDER_RULE.findall(text):
        words = rest.split()
        uses = []
        if "USES" in words:
            for w in words[words.index("USES") + 1:]:
                if w.isupper():
                    break
                uses.append(w)
        table[name] = set(uses) | {name}
    return table


def upward_includes(root):
    table = allowed_uses(root)
    problems = []
    src = os.path.join(root, "src")
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        if folder not in table:
            problems.append(f"src/{folder}: no varelo_folder({folder} USES ...) line in CMakeLists.txt")
            continue
        for dirpath, _, names in os.walk(path):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                file = os.path.join(dirpath, name)
                with open(file, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    target = m.group(1)
                    if target in table and target not in table[folder]:
                        line = text.count("\n", 0, m.start()) + 1
                        rel = os.path.relpath(file, root)
                        problems.append(f"{rel}:{line}: {folder} includes {target}, which it may not use")
    return problems


def self_test():
    here = os.path.abspath(__file__)
    with tempfile.TemporaryDirectory() as tmp:
        os.makedirs(os.path.join(tmp, "src", "low"))
        os.makedirs(os.path.join(tmp, "src", "high"))
        with open(os.path.join(tmp, "CMakeLists.txt"), "w") as f:
            f.write("varelo_folder(low)\nvarelo_folder(high USES low LINKS fmt::fmt)\n")
        with open(os.path.join(tmp, "src", "high", "a.cpp"), "w") as f:
            f.write('#include "high/a.h"\n#include "low/b.h"\n')
        with open(os.path.join(tmp, "src", "low", "b.h"), "w") as f:
            f.write('#pragma once\n#include <string>\n')
        clean = subprocess.run([sys.executable, here, "--root", tmp], capture_output=True, text=True)
        with open(os.path.join(tmp, "src", "low", "b.h"), "a") as f:
            f.write('  #include "high/a.h"  // up\n')
        upward = subprocess.run([sys.executable, here, "--root", tmp], capture_output=True, text=True)
    ok = (clean.returncode == 0 and upward.returncode == 1 and
          "src/low/b.h:3: low includes high, which it may not use" in upward.stdout)
    print("clean tree:", clean.returncode, clean.stdout.strip())
    print("upward include:", upward.returncode, upward.stdout.strip())
    print("1 passed, 0 failed" if ok else "0 passed, 1 failed")
    return 0 if ok else 1


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[argv.index("--root") + 1] if "--root" in argv else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = upward_includes(root)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
