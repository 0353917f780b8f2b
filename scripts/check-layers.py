#!/usr/bin/env python3
"""Checks that every file of a library's layers includes only what its layer declares.

A file of a layer may include its own layer, the library's public include folder, the
layers its layer names in DEPENDS (cmake/ZephLibrary.cmake) and the private include folders
given to its own layer; anything else of the library is a fault. The layer graph comes from
<build>/layers/<library>.json (written when CMake configures), the compiled files from
<build>/compile_commands.json; the headers of each layer folder are checked as well.

Usage: check-layers.py [build folder]   (default: build/ beside this script's folder)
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

    def layer_of(self, path):
        """The layer whose folder holds path (the innermost one), or None."""
        best = None
        for layer in self.layers.values():
            if path.is_relative_to(layer["path"]):
                if best is None or len(layer["path"].parts) > len(best["path"].parts):
                    best = layer
        return best

    def layer_named_by(self, include):
        """The layer whose folder the include's path starts with (for generated headers)."""
        best = None
        for layer in self.layers.values():
            if include.startswith(layer["folder"] + "/"):
                if best is None or len(layer["folder"]) > len(best["folder"]):
                    best = layer
        return best


def included_files(path):
    try:
        lines = path.read_text(errors="replace").splitlines()
    except OSError:
        return
    for number, line in enumerate(lines, 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1), match.group(2)


def violation(library, layer, path, include, quote):
    """A text describing why path may not include include, or None when it may."""
    if quote == '"':
        beside = (path.parent / include).resolve()
        if beside.is_file():
            target = library.layer_of(beside)
            if target is None and beside.is_relative_to(library.root) and not beside.is_relative_to(
                    library.public):
                return "a file outside every layer"
            if target is None or target is layer or target["name"] in layer["depends"]:
                return None
            return f'layer {target["name"]}'
    if (library.public / include).is_file():
        return None
    for folder in layer["private"]:
        if (folder / include).is_file():
            return None
    for folder in library.restricted:
        if (folder / include).is_file():
            return f"{folder.relative_to(library.root)}/, which only another layer may see"
    candidate = (library.root / include).resolve()
    target = library.layer_of(candidate) if candidate.exists() else library.layer_named_by(include)
    if target is None:
        if candidate.exists():
            return "a file outside every layer"
        return None  # a system or third-party header
    if target is layer or target["name"] in layer["depends"]:
        return None
    return f'layer {target["name"]}'


def files_to_check(library, compile_commands):
    files = set()
    for entry in compile_commands:
        path = Path(entry["directory"], entry["file"]).resolve()
        if path.is_relative_to(library.root):
            files.add(path)
    for layer in library.layers.values():
        for dirpath, _, names in os.walk(layer["path"]):
            for name in names:
                path = Path(dirpath, name)
                if path.suffix in SOURCE_SUFFIXES:
                    files.add(path.resolve())
    return sorted(files)


def check(library, compile_commands):
    faults = []
    unchecked = sorted(name for name, layer in library.layers.items() if layer["depends"] is None)
    for path in files_to_check(library, compile_commands):
        layer = library.layer_of(path)
        if layer is None or layer["depends"] is None:
            continue
        for number, quote, include in included_files(path):
            reason = violation(library, layer, path, include, quote)
            if reason:
                declared = ", ".join(layer["depends"]) or "nothing"
                faults.append(
                    f"{path.relative_to(library.root.parent)}:{number}: includes {include}, "
                    f"from {reason}; layer {layer['name']} declares {declared}")
    return faults, unchecked


def main():
    here = Path(__file__).resolve().parent
    build = Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent / "build"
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
