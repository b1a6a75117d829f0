#!/usr/bin/env python3
"""Prints which top-level folders of Source include which, and fails on a cycle among them."""
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Source")
folders = {d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d))}
edges = {f: {} for f in folders}
for folder, _, files in os.walk(root):
    for name in files:
        if not name.endswith((".h", ".cpp")):
            continue
        path = os.path.join(folder, name)
        top = os.path.relpath(path, root).split(os.sep)[0]
        with open(path, errors="ignore") as text:
            for line in text:
                m = re.match(r'\s*#\s*include\s+"([^/"]+)/', line)
                if m and m.group(1) in folders and m.group(1) != top:
                    edges[top].setdefault(m.group(1), []).append(os.path.relpath(path, root))

for f in sorted(edges):
    print(f, "->", " ".join(sorted(edges[f])))


def reaches(start, goal):
    seen, todo = set(), [start]
    while todo:
        f = todo.pop()
        if f == goal:
            return True
        if f not in seen:
            seen.add(f)
            todo.extend(edges[f])
    return False


cycles = [(a, b) for a in sorted(edges) for b in sorted(edges[a]) if reaches(b, a)]
for a, b in cycles:
    print("cycle through", a, "->", b, "in", ", ".join(edges[a][b][:4]))
sys.exit(1 if cycles else 0)
