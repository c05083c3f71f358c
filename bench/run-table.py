#!/usr/bin/env python3
"""The speed table in one run, for one or more build folders.

    bench/run-table.py [--quick] [--rounds N] [--out DIR] [--data DIR]
                       [--busy-cores N] [--only PROGRAM[,PROGRAM...]] BUILD [BUILD...]

Runs, round by round, every benchmark that prints a figure of the speed table
(first Update, cataloguing, the disc image, start, memory per row, 5M-row
queries, find next, export, the search control's group filter) for each build
given, the builds taking turns within a round (their order swapped every other
round) so that a change of load meets them alike. Prints a markdown table: per
build each figure's wall time with its CPU time, its anchor's, and their ratio,
medians over the rounds; then each program's whole run, wall beside CPU; the
`uptime` load at the start and at the end.

Each build also writes, in the first round, what the benchmarks recorded (the
Updated and catalogued libraries, the export, the catalogued disc image) to
OUT/dumps/bN; the dumps are compared byte for byte across builds.

The benchmarks share their costly data (large libraries, trees, the image) in
DATA ($ZORVANT_BENCH_DATA_DIR, else OUT/data), made before the first round by a
run of each program that is not counted. --quick leaves out the 5,000,000-row
library and the 1,000,000-file tree. Rounds: 2 by default (about 15 minutes
for two builds once the data is made), 3 with --quick (about 5 minutes); the
cataloguing of whole trees runs once, being medians of its own rounds, each
next to updatedb. A figure a build does not print is shown as "—".

--busy-cores N keeps N processes spinning through every round, for the figures
a user meets while other programs take the processor; --only runs just the named
benchmark programs (bench_startup, bench_catalogue, ...).
"""

import argparse
import filecmp
import json
import os
import re
import shutil
import sqlite3
import statistics
import subprocess
import sys
import time
from contextlib import closing
from dataclasses import dataclass, field
from pathlib import Path

DASH = "—"
MS_PER_UNIT = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


@dataclass
class Figure:
    """One measured figure of one run: times in ms (or bytes per row for memory)
    and, when it has one, its anchor's times from the same run."""

    wall: float
    cpu: float | None = None
    anchor_wall: float | None = None
    anchor_cpu: float | None = None
    unit: str = "ms"

    def ratio(self):
        return self.wall / self.anchor_wall if self.anchor_wall else None

    def cpu_ratio(self):
        if self.cpu is None or not self.anchor_cpu:
            return None
        return self.cpu / self.anchor_cpu


# --- Reading what the programs print -------------------------------------------------

TIMES = r"wall\s+([\d.]+)\s*(ms|s)\s+CPU\s+([\d.]+)\s*(ms|s)"


def in_ms(value, unit):
    return float(value) * MS_PER_UNIT[unit]


def wall_and_cpu(line):
    """(wall, cpu) in ms from a "wall X ms  CPU Y ms" line, or None."""
    found = re.search(TIMES, line)
    if not found:
        return None
    return in_ms(found[1], found[2]), in_ms(found[3], found[4])


def read_update(text, _json):
    """bench_update: the first Update into each library size, against the Update
    into an empty library."""
    updates = {}
    for line in text.splitlines():
        found = re.search(r"first Update into\s+(\d+) rows:", line)
        times = wall_and_cpu(line)
        if found and times:
            updates[int(found[1])] = times
    empty = updates.get(0)
    figures = {}
    for rows, (wall, cpu) in updates.items():
        if rows and empty:
            figures[f"first Update of a 10,000-file disc into {rows:,} rows vs into empty"] = (
                Figure(wall, cpu, empty[0], empty[1]))
    return figures


def read_catalogue(text, _json):
    """bench_catalogue: a whole tree into an empty library file, against updatedb
    on the same tree."""
    figures = {}
    tree = anchor = None
    for line in text.splitlines():
        header = re.match(r"^(\S+): ([\d,]+) files in", line)
        if header:
            tree, anchor = header[1], None
        elif "updatedb" in line and "(anchor)" in line:
            anchor = wall_and_cpu(line)
        elif tree and "catalogue, library file" in line:
            times = wall_and_cpu(line)
            if times:
                figures[f"catalogue the tree {tree} vs updatedb -l 0"] = Figure(
                    times[0], times[1], *(anchor or (None, None)))
    return figures


def read_image(text, _json):
    """bench_image: the disc image catalogued from the command line, against bsdtar
    listing it."""
    anchor = measured = None
    for line in text.splitlines():
        found = re.search(r"([\d.]+)\s*ms(?:\s+CPU\s+([\d.]+)\s*ms)?", line)
        if not found:
            continue
        times = (float(found[1]), float(found[2]) if found[2] else None)
        if "bsdtar" in line and "(anchor)" in line:
            anchor = times
        elif "--catalogue" in line:
            measured = times
    if not measured:
        return {}
    return {"catalogue a 100,000-file disc image vs bsdtar -tf": Figure(
        measured[0], measured[1], *(anchor or (None, None)))}


def google_benchmark_reader(descriptions):
    """A reader of a google-benchmark JSON report: every run whose name starts with
    one of the descriptions' prefixes gives a figure named by the description and
    the run's name. Counters "ms" and "<anchor>_ms" (with "cpu_ms" and
    "<anchor>_cpu_ms" when printed) make the anchored figure, else the run's own
    times count; counters "..._per_row" give memory figures, and counters naming
    a peak that are not per row (peak to settled) plain multiples."""

    def read(_text, report):
        figures = {}
        for run in (report or {}).get("benchmarks", []):
            if run.get("run_type", "iteration") != "iteration" or run.get("error_occurred"):
                continue
            name = run.get("run_name", run["name"])
            what = next((text for prefix, text in descriptions.items()
                         if name.startswith(prefix)), None)
            if what is None:
                continue
            label = f"{what} `{name}`"
            anchors = [key[:-3] for key in run if key.endswith("_ms")
                       and key != "cpu_ms" and not key.endswith("_cpu_ms")]
            if "ms" in run and anchors:
                figures[label] = Figure(run["ms"], run.get("cpu_ms"), run[anchors[0] + "_ms"],
                                        run.get(anchors[0] + "_cpu_ms"))
            else:
                scale = MS_PER_UNIT.get(run.get("time_unit", "ns"), 1e-6)
                figures[label] = Figure(run["real_time"] * scale, run["cpu_time"] * scale)
            for key, value in run.items():
                memory = f"resident memory, {key.replace('_', ' ')} `{name}`"
                if key.endswith("_per_row"):
                    figures[memory] = Figure(value, unit="B/row")
                elif "peak" in key:
                    figures[memory] = Figure(value, unit="×")
        return figures

    return read


# --- The benchmark programs ------------------------------------------------------------

@dataclass
class Program:
    """One benchmark program: where a build has it, its arguments, how its output
    reads, and what it leaves behind to compare across builds."""

    path: str
    read: object
    arguments: object = lambda quick, dump: []
    google_filter: str | None = None
    kept: object = lambda environment, dump, build, started: None
    once: bool = False  # runs its own rounds, each next to its anchor: run in round 1 only

    def command(self, build, quick, dump, report):
        program = str(build / self.path)
        command = [program, *self.arguments(quick, dump)]
        if self.google_filter:
            wanted = self.google_filter
            if quick:
                wanted = without_huge_library(program, wanted)
            command += [f"--benchmark_filter={wanted}", "--benchmark_out_format=json",
                        f"--benchmark_out={report}"]
        return command


def without_huge_library(program, wanted):
    """A filter of the benchmarks that wanted selects, less those on the
    5,000,000-row library (the filter's regular expressions have no lookahead)."""
    listed = subprocess.run([program, "--benchmark_list_tests", f"--benchmark_filter={wanted}"],
                            capture_output=True, text=True).stdout.split()
    kept = [re.escape(name) for name in listed if "/5000000" not in name]
    return "^(" + "|".join(kept) + ")$" if kept else "^$"


def keep_export(environment, dump, _build, started):
    """The exports the run just wrote (an older one may be left from another size)."""
    for export in Path(environment["ZORVANT_BENCH_DATA_DIR"]).glob("export-*.csv"):
        if export.stat().st_mtime >= started:
            shutil.copyfile(export, dump / export.name)


def keep_image_rows(environment, dump, build, _started):
    """The disc titles and rows the build's program records from the benchmarks'
    disc image into a new library, in key order, written as text."""
    image = Path(environment["ZORVANT_BENCH_DATA_DIR"]) / "catalogue" / "tree-100k.iso"
    programs = build / "mabrix"
    if not image.exists() or not (programs / "Mabrix").exists():
        return
    folder = dump / "image-library"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir()
    library = folder / "Software Library.mdb"
    for command in ([programs / "mabrix_prepare_folder", folder],
                    [programs / "Mabrix", "--catalogue", image, "--library", library]):
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=environment, check=False)
    if library.exists():
        with closing(sqlite3.connect(library)) as connection, \
                open(dump / "image-rows.tsv", "w") as out:
            for table in ('SELECT CDTitleID, Title FROM cdTitles ORDER BY CDTitleID',
                          'SELECT SoftwareID, cdtitleid, "software name", Path FROM Softwares '
                          "ORDER BY SoftwareID"):
                for row in connection.execute(table):
                    out.write("\t".join("\\N" if value is None else str(value)
                                        for value in row) + "\n")
    shutil.rmtree(folder)


def quick_and_dump(quick, dump):
    """The options the cataloguing benchmarks share."""
    return (["--quick"] if quick else []) + (["--dump", str(dump)] if dump else [])


PROGRAMS = [
    Program("bench/catalogue/bench_update", read_update,
            lambda quick, dump: ["--rounds", "1", *quick_and_dump(quick, dump)]),
    Program("bench/catalogue/bench_catalogue", read_catalogue,
            lambda quick, dump: ["--file-only", *quick_and_dump(quick, dump)], once=True),
    Program("bench/catalogue/bench_image", read_image,
            lambda quick, dump: ["--rounds", "1"] + (
                ["--dump", str(dump / "image-bench.tsv")] if dump else []),
            kept=keep_image_rows),
    Program("bench/startup/bench_startup", google_benchmark_reader({
        "BM_ProgramStart": "start to a filled grid vs sqlite3"}),
        google_filter="^BM_ProgramStart"),
    Program("bench/recordset/bench_recordset", google_benchmark_reader({
        "BM_MemoryPerRow": "open the library",
        "BM_FilterLikeContains": "filter LIKE '*x*'",
        "BM_FindNextNoMatch": "find with no match",
        "BM_SortByName": "sort by name",
        "BM_WholeLibraryQuery": "query on the whole library, first after opening"}),
        google_filter="^(BM_MemoryPerRow|BM_FilterLikeContains|BM_FindNextNoMatch|BM_SortByName"
                      "|BM_WholeLibraryQuery)"),
    Program("bench/browser/bench_browser", google_benchmark_reader({
        "BM_FindNextThroughWholeLibrary": "Find Next through the whole library",
        "BM_ExportCsv": "export to CSV vs sqlite3 -csv"}),
        google_filter="^(BM_FindNextThroughWholeLibrary|BM_ExportCsv/1000000)", kept=keep_export),
    Program("bench/search_control/bench_search_control", google_benchmark_reader({
        "BM_GroupFilterFourRows": "search control: group filter of 4 rows"}),
        google_filter="^BM_GroupFilterFourRows"),
]


# --- Running ------------------------------------------------------------------------------

@dataclass
class Runs:
    """Every round's figures of one build, and each program's whole-run times."""

    folder: Path
    figures: dict = field(default_factory=dict)  # label -> [Figure]
    programs: dict = field(default_factory=dict)  # program -> [(wall ms, cpu ms)]
    failures: list = field(default_factory=list)


def run_timed(command, log, environment):
    """Runs command with its output in log; (exit code, wall ms, CPU ms of the
    process and the children it waited for)."""
    started = time.monotonic()
    with open(log, "w") as out:
        child = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, env=environment)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
    wall = (time.monotonic() - started) * 1e3
    return child.returncode, wall, (usage.ru_utime + usage.ru_stime) * 1e3


def run_program(program, runs, index, round_, quick, dump, out, environment):
    name = Path(program.path).name
    log = out / "logs" / f"b{index}-{name}-r{round_}.txt"
    report = log.with_suffix(".json")
    report.unlink(missing_ok=True)
    started = time.time()
    code, wall, cpu = run_timed(program.command(runs.folder, quick, dump, report), log, environment)
    if code != 0:
        runs.failures.append(f"{name} exited with {code} in round {round_} (see {log})")
    runs.programs.setdefault(name, []).append((wall, cpu))
    parsed = json.loads(report.read_text()) if report.exists() and report.stat().st_size else None
    for label, figure in program.read(log.read_text(errors="replace"), parsed).items():
        runs.figures.setdefault(label, []).append(figure)
    if dump:
        program.kept(environment, dump, runs.folder, started)


def prepare_data(programs, builds, quick, out, environment):
    """Makes the benchmarks' data with one uncounted run of each program of the
    first build, unless an earlier run already made it for every program."""
    marker = Path(environment["ZORVANT_BENCH_DATA_DIR"]) / (
        "run-table.quick" if quick else "run-table.full")
    if marker.exists():
        return
    print("making the benchmarks' data (not counted) ...", file=sys.stderr)
    scratch = Runs(builds[0])
    for program in programs:
        run_program(program, scratch, 0, "prepare", quick, None, out, environment)
    if not scratch.failures and programs == PROGRAMS:
        marker.touch()


def run_rounds(programs, builds, rounds, quick, out, environment):
    """Every round of every program for every build, the builds taking turns."""
    all_runs = [Runs(build) for build in builds]
    for round_ in range(1, rounds + 1):
        order = list(enumerate(all_runs, 1))
        if round_ % 2 == 0:
            order.reverse()
        for program in programs:
            if program.once and round_ > 1:
                continue
            for index, runs in order:
                if not (runs.folder / program.path).exists():
                    continue
                dump = None
                if round_ == 1:
                    dump = out / "dumps" / f"b{index}"
                    dump.mkdir(parents=True, exist_ok=True)
                print(f"round {round_}: build {index} {Path(program.path).name}", file=sys.stderr)
                run_program(program, runs, index, round_, quick, dump, out, environment)
    return all_runs


# --- The table ------------------------------------------------------------------------

def median_of(values):
    values = [value for value in values if value is not None]
    return statistics.median(values) if values else None


def number(value, unit=""):
    if value is None:
        return DASH
    text = f"{value:,.0f}" if abs(value) >= 100 else f"{value:.3g}" if value < 1 else f"{value:.1f}"
    return f"{text} {unit}".strip()


def cell_times(wall, cpu, unit):
    if wall is None:
        return DASH
    return number(wall, unit) + (f" (CPU {number(cpu, unit)})" if cpu is not None else "")


def figure_cells(figures):
    if not figures:
        return [DASH, DASH, DASH]
    unit = figures[0].unit
    ratio = median_of(figure.ratio() for figure in figures)
    cpu_ratio = median_of(figure.cpu_ratio() for figure in figures)
    ratio_text = DASH if ratio is None else f"{ratio:.2f}×" + (
        f" (CPU {cpu_ratio:.2f}×)" if cpu_ratio is not None else "")
    return [cell_times(median_of(f.wall for f in figures), median_of(f.cpu for f in figures), unit),
            cell_times(median_of(f.anchor_wall for f in figures),
                       median_of(f.anchor_cpu for f in figures), unit),
            ratio_text]


def load():
    return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()


def markdown_row(cells):
    return "| " + " | ".join(cells) + " |"


def print_table(all_runs, rounds, start_load, end_load):
    builds = range(1, len(all_runs) + 1)
    print(f"Medians of {rounds} round(s); builds taking turns in each round.\n")
    for index, runs in zip(builds, all_runs):
        print(f"- build {index}: `{runs.folder}`")
    print(f"- load at the start: `{start_load}`")
    print(f"- load at the end: `{end_load}`\n")

    header = ["figure"]
    for index in builds:
        header += [f"b{index} figure", f"b{index} anchor", f"b{index} ratio"]
    print(markdown_row(header))
    print(markdown_row(["---"] * len(header)))
    labels = []
    for runs in all_runs:
        labels += [label for label in runs.figures if label not in labels]
    for label in labels:
        cells = [label]
        for runs in all_runs:
            cells += figure_cells(runs.figures.get(label, []))
        print(markdown_row(cells))

    print("\nEach program's whole run (the benchmark's own rounds and anchors included):\n")
    header = ["program"] + [f"b{index} wall (CPU)" for index in builds]
    print(markdown_row(header))
    print(markdown_row(["---"] * len(header)))
    for program in PROGRAMS:
        name = Path(program.path).name
        cells = [name]
        for runs in all_runs:
            times = runs.programs.get(name, [])
            cells.append(cell_times(median_of(wall / 1e3 for wall, _ in times),
                                    median_of(cpu / 1e3 for _, cpu in times), "s"))
        print(markdown_row(cells))


def compare_dumps(out, count):
    """Byte comparison of every dump across the builds."""
    folders = [out / "dumps" / f"b{index}" for index in range(1, count + 1)]
    names = sorted({path.relative_to(folder) for folder in folders if folder.exists()
                    for path in folder.rglob("*") if path.is_file()})
    if not names:
        print("\nNo dumps were written.")
        return
    print(f"\nDumps compared byte for byte with build 1's ({folders[0]}):\n")
    for name in names:
        first = folders[0] / name
        if not first.exists():
            print(f"- `{name}`: not written by build 1")
            continue
        verdicts = []
        for index, folder in enumerate(folders[1:], 2):
            other = folder / name
            same = other.exists() and filecmp.cmp(first, other, shallow=False)
            verdicts.append(f"b{index} " + ("identical" if same else
                                            "DIFFERS" if other.exists() else "missing"))
        size = first.stat().st_size
        print(f"- `{name}` ({size:,} bytes): " + (", ".join(verdicts) or "one build only"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("builds", nargs="+", type=Path, metavar="BUILD")
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--rounds", type=int)
    parser.add_argument("--out", type=Path, default=Path("bench-table"))
    parser.add_argument("--data", type=Path)
    parser.add_argument("--busy-cores", type=int, default=0)
    parser.add_argument("--only", type=lambda text: set(text.split(",")))
    options = parser.parse_args()
    rounds = options.rounds or (3 if options.quick else 2)

    out = options.out.resolve()
    shutil.rmtree(out / "dumps", ignore_errors=True)
    (out / "logs").mkdir(parents=True, exist_ok=True)
    data = options.data or Path(os.environ.get("ZORVANT_BENCH_DATA_DIR") or out / "data")
    data.mkdir(parents=True, exist_ok=True)
    environment = dict(os.environ, ZORVANT_BENCH_DATA_DIR=str(data.resolve()),
                       QT_QPA_PLATFORM="offscreen")
    builds = [build.resolve() for build in options.builds]
    for build in builds:
        missing = [p.path for p in PROGRAMS if not (build / p.path).exists()]
        if missing:
            print(f"{build} lacks {', '.join(missing)}: those figures show {DASH}",
                  file=sys.stderr)

    programs = [p for p in PROGRAMS if not options.only or Path(p.path).name in options.only]
    prepare_data(programs, builds, options.quick, out, environment)
    spinners = [subprocess.Popen([sys.executable, "-c", "while True: pass"])
                for _ in range(options.busy_cores)]
    try:
        start_load = load()
        all_runs = run_rounds(programs, builds, rounds, options.quick, out, environment)
        end_load = load()
    finally:
        for spinner in spinners:
            spinner.kill()
            spinner.wait()

    print_table(all_runs, rounds, start_load, end_load)
    if options.busy_cores:
        print(f"- {options.busy_cores} processes kept spinning throughout")
    compare_dumps(out, len(all_runs))
    failures = [f"build {i}: {failure}" for i, runs in enumerate(all_runs, 1)
                for failure in runs.failures]
    if failures:
        print("\nFailures:\n" + "\n".join(f"- {failure}" for failure in failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
