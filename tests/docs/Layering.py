# SPDX-License-Identifier: MIT
"""The tree keeps the layout that docs/architecture.md gives it.

- Every folder of sources is a row of the page's library graph.
- A source includes headers of its own folder and of the folders its row builds
  on, and of what those build on, and nothing else; always by its path from the
  top, never by a bare name.
- A folder's CMakeLists.txt lists only its own files in its libraries.
- Python and the page link no library of the runner's.

Layering.py SOURCE_DIR
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
failures = []

# The graph: | `folder/` | what | `a/` `b/` |
graph = {}
for line in (root / "docs/architecture.md").read_text(encoding="utf-8").splitlines():
    cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
    if len(cells) == 3 and re.fullmatch(r"`[a-z/]+/`", cells[0]):
        graph[cells[0].strip("`").rstrip("/")] = [
            name.rstrip("/") for name in re.findall(r"`([a-z/]+/)`", cells[2])]
for folder, under in graph.items():
    for name in under:
        if name not in graph:
            failures.append(f"docs/architecture.md: {folder}/ builds on {name}/, which has no row")


def reachable(folder, seen=None):
    seen = set() if seen is None else seen
    for name in graph.get(folder, []):
        if name not in seen:
            seen.add(name)
            reachable(name, seen)
    return seen


# What only tests, benchmarks and the build use, and the build's drawing tools,
# which may draw with anything.
OUTSIDE = {"tests", "fuzz", "bench", "build", "scripts", "cmake", "res", "translations"}
TOOLS = {"display/raster/atlas", "shell/icon"}
sources = [path for path in root.rglob("*")
           if path.suffix in (".cpp", ".h") and path.parts[len(root.parts)] not in OUTSIDE
           and not any(part.startswith(".") for part in path.relative_to(root).parts)]
headers = {str(path.relative_to(root)) for path in sources if path.suffix == ".h"}
bare_names = {pathlib.Path(header).name for header in headers}

include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
for path in sources:
    relative = path.relative_to(root)
    folder = str(relative.parent)
    if folder in TOOLS:
        continue
    if folder not in graph:
        failures.append(f"{relative}: its folder {folder}/ has no row in docs/architecture.md")
        continue
    allowed = reachable(folder) | {folder}
    for name in include.findall(path.read_text(encoding="utf-8")):
        if "/" not in name:
            if name in bare_names:
                failures.append(f"{relative}: includes \"{name}\" by a bare name")
            continue
        if name not in headers:
            continue
        owner = str(pathlib.PurePosixPath(name).parent)
        if owner not in allowed:
            failures.append(f"{relative}: includes {name}, but {folder}/ does not build on {owner}/")

# A library's sources, or a module's, are its own folder's: no path in them.
listing = re.compile(r"\b(?:add_library|target_sources|pelloria_add_module)\s*\(([^)]*)\)", re.S)
for cmake in root.rglob("CMakeLists.txt"):
    relative = cmake.relative_to(root)
    if relative.parts[0] in OUTSIDE or relative.parts[0].startswith("."):
        continue
    for block in listing.findall(cmake.read_text(encoding="utf-8")):
        for word in block.split():
            if word.endswith((".cpp", ".h")) and "/" in word.replace("${CMAKE_CURRENT_SOURCE_DIR}/", ""):
                failures.append(f"{relative}: lists {word}, which is not in its own folder")

for front in ("python", "web"):
    text = (root / front / "CMakeLists.txt").read_text(encoding="utf-8")
    if re.search(r"\bpelloria_cli\b", text):
        failures.append(f"{front}/CMakeLists.txt: links pelloria_cli, the runner's library")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
