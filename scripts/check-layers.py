#!/usr/bin/env python3
"""Checks that every file of a library's layers includes only what its layer declares.

A file of a layer may include its own layer, the library's public include folder, the
layers its layer names in DEPENDS (cmake/ZephLibrary.cmake) and the private include folders
given to its own layer; anything else of the library is a fault. The layer graph comes from
<build>/layers/<library>.json (written when CMake configures), the compiled files from
<build>/compile_commands.json; the headers of each layer folder are checked as well.

Usage: check-layers.py [--suggest] [build folder]   (default: build/ beside this script's folder)
  --suggest   lists, for every layer (declared or not), the layers its files include: what its
              DEPENDS should name.
"""

import json
import os
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".c", ".cc", ".cpp", ".inc"}


class Library:
    def __init__(self, graph):
        self.name = graph["library"]
        self.root = Path(graph["root"]).resolve()
        self.public = Path(graph["public"]).resolve()
        self.layers = {layer["name"]: layer for layer in graph["layers"]}
        for layer in self.layers.values():
            layer["path"] = (self.root / layer["folder"]).resolve()
            layer["private"] = [Path(d).resolve() for d in layer["private_include_dirs"]]
        # Folders only some layer may see (the testing hooks' headers, for instance).
        self.restricted = {d for layer in self.layers.values() for d in layer["private"]}

    def layers_of(self, path):
        """The layers whose folder is the innermost one holding path (a folder may hold several
        layers), or an empty list."""
        found = [layer for layer in self.layers.values() if path.is_relative_to(layer["path"])]
        if not found:
            return []
        depth = max(len(layer["path"].parts) for layer in found)
        return [layer for layer in found if len(layer["path"].parts) == depth]

    def layers_named_by(self, include):
        """The layers whose folder the include's path starts with (for generated headers)."""
        found = [layer for layer in self.layers.values()
                 if include.startswith(layer["folder"] + "/")]
        if not found:
            return []
        length = max(len(layer["folder"]) for layer in found)
        return [layer for layer in found if len(layer["folder"]) == length]


def included_files(path):
    try:
        lines = path.read_text(errors="replace").splitlines()
    except OSError:
        return
    for number, line in enumerate(lines, 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1), match.group(2)


def allowed(own, targets):
    """Whether a file of the layers `own` may include something of the layers `targets`."""
    names = {layer["name"] for layer in own}
    declared = {name for layer in own for name in layer["depends"]}
    return any(t["name"] in names or t["name"] in declared for t in targets)


def describe(targets):
    return "layer " + " or ".join(t["name"] for t in targets)


def violation(library, own, path, include, quote):
    """A text describing why path may not include include, or None when it may."""
    if quote == '"':
        beside = (path.parent / include).resolve()
        if beside.is_file():
            targets = library.layers_of(beside)
            if not targets:
                inside = beside.is_relative_to(library.root)
                if inside and not beside.is_relative_to(library.public):
                    return "a file outside every layer"
                return None
            return None if allowed(own, targets) else describe(targets)
    if (library.public / include).is_file():
        return None
    for layer in own:
        for folder in layer["private"]:
            if (folder / include).is_file():
                return None
    for folder in library.restricted:
        if (folder / include).is_file():
            return f"{folder.relative_to(library.root)}/, which only another layer may see"
    candidate = (library.root / include).resolve()
    targets = library.layers_of(candidate) if candidate.exists() else library.layers_named_by(include)
    if not targets:
        if candidate.exists():
            return "a file outside every layer"
        return None  # a system or third-party header
    return None if allowed(own, targets) else describe(targets)


def files_to_check(library, compile_commands):
    """Every file of the library's layer folders, with the layer that compiles it where the
    compile commands say so (a folder may hold several layers)."""
    files = {}
    for entry in compile_commands:
        path = Path(entry["directory"], entry["file"]).resolve()
        if not path.is_relative_to(library.root):
            continue
        command = entry.get("command") or " ".join(entry.get("arguments", []))
        for name in library.layers:
            if f"/CMakeFiles/{library.name}_{name}.dir/" in command:
                files[path] = [library.layers[name]]
    for layer in library.layers.values():
        for dirpath, _, names in os.walk(layer["path"]):
            for name in names:
                path = Path(dirpath, name).resolve()
                if path.suffix in SOURCE_SUFFIXES and path not in files:
                    files[path] = library.layers_of(path)
    return sorted(files.items())


def check(library, compile_commands):
    faults = []
    unchecked = sorted(name for name, layer in library.layers.items() if layer["depends"] is None)
    for path, own in files_to_check(library, compile_commands):
        if not own or any(layer["depends"] is None for layer in own):
            continue
        for number, quote, include in included_files(path):
            reason = violation(library, own, path, include, quote)
            if reason:
                declared = ", ".join(sorted({d for layer in own for d in layer["depends"]}))
                names = " and ".join(layer["name"] for layer in own)
                faults.append(
                    f"{path.relative_to(library.root.parent)}:{number}: includes {include}, "
                    f"from {reason}; layer {names} declares {declared or 'nothing'}")
    return faults, unchecked


def included_layers(library, own, path):
    """The other layers whose files `path` includes."""
    found = set()
    for _, quote, include in included_files(path):
        targets = []
        beside = (path.parent / include).resolve()
        if quote == '"' and beside.is_file():
            targets = library.layers_of(beside)
        elif not (library.public / include).is_file():
            candidate = (library.root / include).resolve()
            targets = (library.layers_of(candidate) if candidate.exists()
                       else library.layers_named_by(include))
        found.update(t["name"] for t in targets if t not in own)
    return found


def suggest(library, compile_commands):
    uses = {name: set() for name in library.layers}
    for path, own in files_to_check(library, compile_commands):
        found = included_layers(library, own, path)
        for layer in own:
            uses[layer["name"]].update(found)
    for name, layer in library.layers.items():
        wanted = " ".join(sorted(uses[name])) or "(nothing)"
        declared = "not declared" if layer["depends"] is None else " ".join(layer["depends"]) or "(nothing)"
        print(f"{library.name} {name} ({layer['folder']}): includes {wanted}; DEPENDS {declared}")


def main():
    arguments = sys.argv[1:]
    suggesting = "--suggest" in arguments
    arguments = [a for a in arguments if a != "--suggest"]
    here = Path(__file__).resolve().parent
    build = Path(arguments[0]) if arguments else here.parent / "build"
    commands_file = build / "compile_commands.json"
    graphs = sorted((build / "layers").glob("*.json"))
    if not commands_file.is_file() or not graphs:
        print(f"check-layers: configure {build} first (no compile_commands.json or layers/)",
              file=sys.stderr)
        return 2
    compile_commands = json.loads(commands_file.read_text())
    failed = False
    for graph_file in graphs:
        library = Library(json.loads(graph_file.read_text()))
        if suggesting:
            suggest(library, compile_commands)
            continue
        faults, unchecked = check(library, compile_commands)
        for fault in faults:
            print(fault, file=sys.stderr)
        failed = failed or bool(faults)
        note = f" (layers without DEPENDS, not checked: {', '.join(unchecked)})" if unchecked else ""
        state = f"{len(faults)} wrong include(s)" if faults else "layers respected"
        print(f"check-layers: {library.name}: {state}{note}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
