# SPDX-License-Identifier: MIT
"""Runs the README's examples and compares what they print and write with what the
README shows, so that the README cannot drift from the programs.

The README's fenced blocks are read as follows:
- a block tagged `text` is what the command block before it prints, and one
  tagged `text stderr` what it writes on standard error, which is otherwise empty;
- a block tagged with a language and a file name (`csv summary.csv`) is the head
  of that file as the command block before it writes it, line for line;
- a Markdown table after a command block shows rows of a CSV file it writes: the
  paragraph before the table names the file and, in backquotes, the values that
  pick the rows; the table's first column is matched against the file's column of
  the same name and its numbers are the file's, rounded as shown;
- any other block holds commands. Blocks of only `pelloria-sim` and Python
  commands run, each in a folder of its own, and print nothing more than the
  README shows. The window's replay (`pelloria --clock-start ...`) is checked to
  be the run of the summary row it follows, and the page's address to be that
  same replay. `make`, `sudo`, `sbatch` and the window's other commands are left
  alone; a command of any other kind fails the test, so that nothing goes
  unchecked unnoticed.
Besides, the README's install step (`make run`) builds the Python module its
Python line imports, and installs what that line needs.
"""
import argparse
import csv
import io
import os
import re
import shlex
import shutil
import subprocess
import sys
import urllib.parse

failures = []


def fail(message):
    failures.append(message)
    print(f"FAIL: {message}", file=sys.stderr)


class Block:
    def __init__(self, line, info, lines, prose):
        self.line = line  # the README's line number of the opening fence
        self.info = info.split()
        self.lines = lines
        self.prose = prose  # the text between the previous block and this one

    def commands(self):
        """Each command as its words, continuation lines joined, comments dropped."""
        text = "\n".join(self.lines).replace("\\\n", " ")
        return [shlex.split(line, comments=True) for line in text.splitlines()
                if shlex.split(line, comments=True)]


def read_blocks(readme):
    blocks, prose, lines, info, start = [], [], None, None, 0
    for number, line in enumerate(readme.splitlines(), 1):
        fence = re.match(r"^```(.*)$", line)
        if lines is None and fence:
            lines, info, start = [], fence.group(1), number
        elif lines is not None and line == "```":
            blocks.append(Block(start, info, lines, prose))
            lines, prose = None, []
        elif lines is not None:
            lines.append(line)
        else:
            prose.append(line)
    return blocks


def program(words):
    """The command's environment assignments and its program's words."""
    env = {}
    while words and re.match(r"^[A-Z_]+=", words[0]):
        name, value = words[0].split("=", 1)
        env[name] = value
        words = words[1:]
    return env, words


def kind(words):
    env, words = program(words)
    if words[0] == "pelloria-sim":
        return "runner"
    if words[0] == "/usr/bin/python3" and env.get("PYTHONPATH") == "build/dev/python":
        return "python"
    if words[0] == "pelloria":
        return "window"
    if words[0] in ("make", "sudo", "sbatch"):
        return "left alone"
    if words[0].startswith("http://"):
        return "address"
    return None


def replay_options(words):
    """The window's replay options as (option, value) pairs, sorted; --fast starts
    the run as --start does."""
    taking_value = {"--clock-start", "--set", "--frame", "--stop-at"}
    options, rest = [], list(words)
    while rest:
        word = rest.pop(0)
        if word in taking_value and rest:
            options.append((word, rest.pop(0)))
        elif word in ("--start", "--fast"):
            options.append((word, ""))
        else:
            fail(f"the replay {shlex.join(words)} has {word}, which this test does not know")
    if ("--fast", "") in options and ("--start", "") not in options:
        options.append(("--start", ""))
    return sorted(options)


def address_options(address):
    """The page address's parameters as the window's options they stand for: the
    page's fast speed is --fast."""
    names = {"clock-start", "set", "frame", "stop-at", "start"}
    options = []
    for part in urllib.parse.urlsplit(address).query.split("&"):
        name, _, value = part.partition("=")
        if part == "speed=fast":
            options.append(("--fast", ""))
        elif name not in names:
            fail(f"the page's address {address} has {part}, which is no replay option")
        else:
            options.append(("--" + name, urllib.parse.unquote(value)))
    return sorted(options)


def option_values(words, option):
    return [words[i + 1] for i, word in enumerate(words[:-1]) if word == option]


class Examples:
    def __init__(self, args):
        self.args = args
        self.count = 0
        self.last_run = None  # (block, folder, its commands) of the last command block run
        self.errors = ("", False)  # what the last run wrote on standard error; shown?
        self.shown_files = []  # (name, rows as dicts, writing command) shown so far
        self.last_replay = None
        self.skipping = False  # the outputs of an example not run are not compared

    def folder(self):
        self.count += 1
        path = os.path.join(self.args.scratch, f"example-{self.count}")
        os.makedirs(path)
        return path

    def run(self, block, commands, kinds):
        folder = self.folder()
        printed, errors = "", ""
        for words, what in zip(commands, kinds):
            env, words = program(words)
            environment = dict(os.environ)
            if what == "runner":
                words = [self.args.runner] + words[1:]
            else:
                environment["PYTHONPATH"] = self.args.python_dir
            result = subprocess.run(words, cwd=folder, env=environment, capture_output=True,
                                    text=True, timeout=300)
            if result.returncode != 0:
                fail(f"README line {block.line}: {shlex.join(words)} exits {result.returncode}: "
                     f"{result.stderr.strip()}")
            printed += result.stdout
            errors += result.stderr
        self.last_run = (block, folder, commands, printed, False)
        self.errors = (errors, False)
        print(f"ran the example of README line {block.line}")

    def check_printed(self, block):
        if self.skipping:
            return
        if self.last_run is None:
            fail(f"README line {block.line}: output shown after no command that runs")
            return
        run_block, folder, commands, printed, _ = self.last_run
        shown = "\n".join(block.lines) + "\n"
        if printed != shown:
            fail(f"README line {block.line}: the example of line {run_block.line} prints\n"
                 f"{printed}but the README shows\n{shown}")
        self.last_run = run_block, folder, commands, printed, True

    def check_errors(self, block):
        if self.skipping:
            return
        if self.last_run is None:
            fail(f"README line {block.line}: standard error shown after no command that runs")
            return
        shown = "\n".join(block.lines) + "\n"
        if self.errors[0] != shown:
            fail(f"README line {block.line}: the example of line {self.last_run[0].line} writes "
                 f"on standard error\n{self.errors[0]}but the README shows\n{shown}")
        self.errors = (self.errors[0], True)

    def check_file(self, block):
        name = block.info[1]
        if self.skipping:
            return
        if self.last_run is None:
            fail(f"README line {block.line}: {name} shown after no command that runs")
            return
        run_block, folder, commands, _, _ = self.last_run
        try:
            with open(os.path.join(folder, name), encoding="utf-8") as file:
                written = file.read().splitlines()
        except OSError as error:
            fail(f"README line {block.line}: the example of line {run_block.line} "
                 f"writes no {name}: {error}")
            return
        if written[:len(block.lines)] != block.lines:
            fail(f"README line {block.line}: {name} begins\n" +
                 "\n".join(written[:len(block.lines)]) + "\nbut the README shows\n" +
                 "\n".join(block.lines))
        if block.info[0] == "csv":
            rows = list(csv.DictReader(io.StringIO("\n".join(block.lines) + "\n")))
            self.shown_files.append((name, rows, commands))

    def check_tables(self, block):
        """The tables in the prose before this block, after the last command run."""
        if self.last_run is None:
            return
        paragraph, lead_in, table = [], [], []
        for line in block.prose + [""]:
            if line.startswith("|"):
                table.append(line)
            elif table:
                self.check_table(lead_in, table)
                paragraph, lead_in, table = [], [], []
            elif line.strip():
                paragraph.append(line)
                lead_in = paragraph
            else:
                paragraph = []

    def check_table(self, paragraph, table):
        run_block, folder, _, _, _ = self.last_run
        quoted = re.findall(r"`([^`]+)`", " ".join(paragraph))
        files = [word for word in quoted if word.endswith(".csv")]
        if len(files) != 1:
            fail(f"the table after README line {run_block.line} names no one CSV file")
            return
        with open(os.path.join(folder, files[0]), encoding="utf-8") as file:
            rows = list(csv.DictReader(file))
        picked = [row for row in rows
                  if all(word in row.values() for word in quoted if word != files[0])]
        cells = [[cell.strip() for cell in line.strip("|").split("|")] for line in table]
        header, body = cells[0], cells[2:]
        for shown in body:
            matches = [row for row in picked if row.get(header[0]) == shown[0]]
            if len(matches) != 1:
                fail(f"{files[0]} has {len(matches)} rows for the table's {shown[0]}")
                continue
            for column, cell in zip(header[1:], shown[1:]):
                value = matches[0].get(column)
                decimals = len(cell.partition(".")[2])
                if value is None or (cell == "") != (value == ""):
                    fail(f"{files[0]}'s {shown[0]} has {column} {value!r}, the README {cell!r}")
                elif cell and f"{float(value):.{decimals}f}" != cell:
                    fail(f"{files[0]}'s {shown[0]} has {column} {value}, the README {cell}")
        print(f"checked the table of {files[0]} after README line {run_block.line}")

    def check_replay(self, block, words):
        """The window's replay is the run of the summary row it follows."""
        options = replay_options(words[1:])
        self.last_replay = (block, options)
        clock = [value for option, value in options if option == "--clock-start"][0]
        for name, rows, sweep in reversed(self.shown_files):
            row = next((row for row in rows if row.get("clock_start") == clock), None)
            if row is not None:
                break
        else:
            fail(f"README line {block.line}: no summary row shown has clock start {clock}")
            return
        sweep = sweep[-1]
        swept = list(row)[:list(row).index("replicate")]
        expected = [("--set", value) for value in option_values(sweep, "--set")]
        expected += [("--frame", value) for value in option_values(sweep, "--frame")]
        expected += [("--set", f"{column}={row[column]}") for column in swept]
        given = [(option, value) for option, value in options if option in ("--set", "--frame")]
        if sorted(expected) != given:
            fail(f"README line {block.line}: the replay gives {given}, the row's run {expected}")
        steps = option_values(sweep, "--steps")[0]
        stop_at = [value for option, value in options if option == "--stop-at"]
        if stop_at and stop_at[0] != row["pbowls_extinct_step"]:
            fail(f"README line {block.line}: the replay stops at {stop_at[0]}, not where the "
                 f"row's PBOWLs die out ({row['pbowls_extinct_step']})")
        # The row's figures again, from the replay's own history.
        runner = [self.args.runner, "--clock-start", clock, "--steps", steps, "--csv", "-"]
        for option, value in given:
            runner += [option, value]
        history = list(csv.DictReader(io.StringIO(subprocess.run(
            runner, capture_output=True, text=True, check=True).stdout)))
        for species in ("pbowls", "cbowls"):
            counts = [int(step[species]) for step in history]
            extinct = next((str(step) for step, count in enumerate(counts) if count == 0), "")
            figures = {"final": str(counts[-1]), "min": str(min(counts)),
                       "max": str(max(counts)), "extinct_step": extinct}
            for figure, value in figures.items():
                if row[f"{species}_{figure}"] != value:
                    fail(f"README line {block.line}: the replay's {species}_{figure} is "
                         f"{value}, the row's {row[f'{species}_{figure}']}")
            mean = sum(counts) / len(counts)
            if abs(mean - float(row[f"{species}_mean"])) > 0.0005 + 1e-9:
                fail(f"README line {block.line}: the replay's {species}_mean is {mean}, "
                     f"the row's {row[f'{species}_mean']}")
        print(f"checked the replay of README line {block.line} against its summary row")

    def check_address(self, block, address):
        if self.last_replay is None:
            fail(f"README line {block.line}: the page's address follows no window replay")
            return
        replay_block, replay = self.last_replay
        if address_options(address) != replay:
            fail(f"README line {block.line}: the address {address} replays "
                 f"{address_options(address)}, the window of line {replay_block.line} {replay}")
        print(f"checked the page's address of README line {block.line}")

    def check(self, blocks):
        for block in blocks:
            self.check_tables(block)
            if block.info == ["text", "stderr"]:
                self.check_errors(block)
                continue
            if block.info[:1] == ["text"]:
                self.check_printed(block)
                continue
            if len(block.info) == 2:
                self.check_file(block)
                continue
            self.finish_run()
            commands = block.commands()
            kinds = [kind(words) for words in commands]
            for words, what in zip(commands, kinds):
                if what is None:
                    fail(f"README line {block.line}: this test does not know how to check "
                         f"{shlex.join(words)}")
                elif what == "window" and "--clock-start" in words:
                    self.check_replay(block, words)
                elif what == "address":
                    self.check_address(block, words[0])
            runnable = all(what in ("runner", "python") for what in kinds)
            self.skipping = runnable and "python" in kinds and not self.args.python_dir
            if self.skipping:
                print(f"skipped the Python example of README line {block.line}: "
                      "the Python module is not built")
            elif runnable:
                self.run(block, commands, kinds)
        self.finish_run()

    def finish_run(self):
        """A command that prints what the README does not show fails."""
        if self.last_run is not None:
            run_block, _, _, printed, shown = self.last_run
            if printed and not shown:
                fail(f"README line {run_block.line}: the example prints\n{printed}which the "
                     "README does not show")
            errors, errors_shown = self.errors
            if errors and not errors_shown:
                fail(f"README line {run_block.line}: the example writes on standard error\n"
                     f"{errors}which the README does not show")
        self.last_run = None
        self.errors = ("", False)


def check_install(args, readme):
    """`make run`, the README's install step, builds and installs what the Python line needs."""
    install = readme.split("## Install", 1)[1].split("\n## ", 1)[0]
    if not re.search(r"^make run\b", install, re.MULTILINE):
        fail("the README's install step is no longer `make run`")
    with open(args.makefile, encoding="utf-8") as file:
        recipe = file.read().split("\nrun:", 1)[1].split("\n\n", 1)[0]
    targets = re.findall(r"--target ([^\n]+)", recipe)
    if not targets:
        fail("`make run` builds no target by name")
    elif args.python_dir:
        names = targets[0].split()
        commands = subprocess.run([args.ninja, "-C", args.build_dir, "-t", "commands"] + names,
                                  capture_output=True, text=True, check=True).stdout
        if args.module_name not in commands:
            fail(f"`make run` builds {' '.join(names)}, which leaves out {args.module_name}")
    with open(args.setup, encoding="utf-8") as file:
        packages = re.search(r"^run_packages=\(([^)]*)\)", file.read(), re.MULTILINE).group(1)
    for package in ("pybind11-dev", "python3-dev", "python3-numpy", "python3-pandas"):
        if package not in packages.split():
            fail(f"`setup.sh run` leaves out {package}, which the README's Python line needs")


def main():
    parser = argparse.ArgumentParser()
    for name in ("readme", "makefile", "setup", "runner", "scratch", "ninja", "build-dir"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--python-dir", default="")
    parser.add_argument("--module-name", default="")
    args = parser.parse_args()
    with open(args.readme, encoding="utf-8") as file:
        readme = file.read()
    shutil.rmtree(args.scratch, ignore_errors=True)
    os.makedirs(args.scratch)
    check_install(args, readme)
    Examples(args).check(read_blocks(readme))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
