#!/usr/bin/env python3
"""Checks that the game's folders include one another only downward.

Reads the table CMake writes (build/layers.txt: which folder each library holds and what it
links), lists every include from one folder into another, and fails on an include the links do
not allow or on a cycle. Prints the layers, top first, with each folder's include edges.
Usage: check-layers.py build/layers.txt
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def read_table(path):
    folders = {}  # include folder ("quiz", "platform/engine") -> (library, source path)
    links = defaultdict(set)
    for line in Path(path).read_text().splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == "folder":
            folders[words[2]] = (words[1], Path(words[3]))
        elif words[0] == "links":
            links[words[1]].update(words[2:])
    libraries = {library for library, _ in folders.values()}
    # Only links to the game's own libraries matter here; SDL, curl and the like are outside.
    return folders, {lib: links[lib] & libraries for lib in libraries}


def include_edges(folders):
    """(from folder, to folder) -> the files that make that edge."""
    edges = defaultdict(list)
    for folder, (_, source) in folders.items():
        for file in sorted(source.glob("*.h")) + sorted(source.glob("*.cpp")):
            for included in INCLUDE.findall(file.read_text(errors="replace")):
                target = str(Path(included).parent)
                if target in folders and target != folder:
                    edges[(folder, target)].append(file.name)
    return edges


def reachable(links, start):
    seen, todo = set(), list(links[start])
    while todo:
        library = todo.pop()
        if library not in seen:
            seen.add(library)
            todo.extend(links[library])
    return seen


def find_cycle(graph):
    """A list of nodes that close a cycle, or None."""
    state = {}

    def visit(node, path):
        state[node] = "open"
        for after in sorted(graph[node]):
            if state.get(after) == "open":
                return path[path.index(after):] + [after] if after in path else [node, after]
            if after not in state:
                found = visit(after, path + [after])
                if found:
                    return found
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [node])
            if found:
                return found
    return None


def depth(links, library, memo):
    if library not in memo:
        memo[library] = 0  # a cycle is reported on its own; this only stops the recursion
        memo[library] = 1 + max((depth(links, d, memo) for d in links[library]), default=-1)
    return memo[library]


def main():
    folders, links = read_table(sys.argv[1])
    library_of = {folder: library for folder, (library, _) in folders.items()}
    edges = include_edges(folders)
    problems = []

    cycle = find_cycle(links)
    if cycle:
        problems.append("the libraries link in a cycle: " + " -> ".join(cycle))
    include_graph = defaultdict(set)
    for (source, target) in edges:
        include_graph[source].add(target)
    for folder in folders:
        include_graph[folder]
    cycle = find_cycle(include_graph)
    if cycle:
        problems.append("the folders include in a cycle: " + " -> ".join(cycle))
    for (source, target), files in sorted(edges.items()):
        source_library, target_library = library_of[source], library_of[target]
        if target_library != source_library and target_library not in reachable(links, source_library):
            problems.append(f"{source} includes {target} ({', '.join(files)}), "
                            f"but {source_library} does not link {target_library}")

    memo = {}
    print("Layers, top first; each folder includes only folders it links, all lower:")
    for folder in sorted(folders, key=lambda f: (-depth(links, library_of[f], memo), f)):
        below = sorted(target for (source, target) in edges if source == folder)
        print(f"  {depth(links, library_of[folder], memo):2}  {folder:18} -> {', '.join(below) or '-'}")
    for problem in problems:
        print("error: " + problem)
    print(f"{len(edges)} include edges between folders, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
