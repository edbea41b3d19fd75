"""Writes every generated content file, or with --check tells which committed ones differ.

    python3 -m tools.content            rewrite the generated files under content/
    python3 -m tools.content --check    regenerate into a scratch folder and compare (exit 1 on any difference)
    python3 -m tools.content --out DIR  write into DIR instead of content/
    python3 -m tools.content --tidy FILE...
                                        lay out hand-written JSON files like the generated ones
                                        (small objects on one line); the values stay as they are

Each module in GENERATORS has `outputs()`, a dict from a path under content/ to the file's bytes;
a new generated file is a new module (or a new entry of one) listed here. Two modules may not
write the same file."""
import argparse
import difflib
import json
import os
import tempfile

from . import levelrigs, maps, menu, mission, textures, vision
from .builders import json_compact

GENERATORS = [textures, menu, mission, vision, maps, levelrigs]
CONTENT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))


def generate():
    """Every generated file: path under content/ -> (bytes, module name)."""
    files = {}
    for module in GENERATORS:
        for rel, data in module.outputs().items():
            if rel in files:
                raise SystemExit(f"{rel} is written by both {files[rel][1]} and {module.__name__}")
            files[rel] = (data, module.__name__)
    return files


def write(files, out):
    for rel, (data, _) in files.items():
        target = os.path.join(out, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)


def first_difference(new, old, rel):
    if rel.endswith(".json"):
        lines = list(difflib.unified_diff(old.decode(errors="replace").splitlines(),
                                          new.decode(errors="replace").splitlines(),
                                          "committed", "generated", n=1, lineterm=""))
        return "\n".join("    " + l for l in lines[:12])
    return "    (binary file; %d bytes committed, %d generated)" % (len(old), len(new))


def check(files, content):
    with tempfile.TemporaryDirectory() as scratch:
        write(files, scratch)
        differing = []
        for rel, (_, module) in sorted(files.items()):
            with open(os.path.join(scratch, rel), "rb") as f:
                new = f.read()
            committed = os.path.join(content, rel)
            if not os.path.exists(committed):
                differing.append(rel)
                print(f"{rel}: missing from {content} (written by {module})")
                continue
            with open(committed, "rb") as f:
                old = f.read()
            if old != new:
                differing.append(rel)
                print(f"{rel}: differs from what {module} writes")
                print(first_difference(new, old, rel))
    if differing:
        print(f"{len(differing)} of {len(files)} generated files are out of date; "
              "run `python3 -m tools.content` and commit the result")
        return 1
    print(f"all {len(files)} generated files match")
    return 0


def tidy(paths):
    generated = {os.path.normpath(os.path.join(CONTENT, rel)) for rel in generate()}
    for p in paths:
        if os.path.normpath(os.path.abspath(p)) in generated:
            print(f"{p} is generated: edit its module instead")
            return 1
        with open(p, "rb") as f:
            try:
                value = json.loads(f.read())
            except ValueError as e:
                print(f"{p}: not JSON: {e}")
                return 1
        with open(p, "wb") as f:
            f.write(json_compact(value, width=120))
    return 0


def main(argv):
    parser = argparse.ArgumentParser(prog="python3 -m tools.content", description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--content", default=CONTENT, help="the content folder (default: the repository's)")
    parser.add_argument("--out", help="write here instead of the content folder")
    parser.add_argument("--tidy", nargs="+", metavar="FILE", help="lay out hand-written JSON files")
    args = parser.parse_args(argv)
    if args.tidy:
        return tidy(args.tidy)
    files = generate()
    if args.check:
        return check(files, args.content)
    write(files, args.out or args.content)
    for rel, (_, module) in sorted(files.items()):
        print(f"{module}: {rel}")
    return 0
