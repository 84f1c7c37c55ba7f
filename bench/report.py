#!/usr/bin/env python3
"""Gathers the benchmark's runs into one table and a JSON file.

Each run file holds the "bench <key> <value>" lines the Windows side
printed. Every figure is a ratio against a reference from the same run, or a
size; the table shows its min, median and max over the runs and the goal.
"""
import argparse
import glob
import json
import os
import statistics
import struct
import sys

PAYLOAD_BYTES = 3_898_880
# A judged ratio whose runs lie further apart than this can flip its
# verdict from one run of the benchmark to the next.
STEADY_SPREAD = 0.10
PAGES = ["welcome", "folder", "installing", "finish"]
# The animations on the window's thread, judged against the bare loop of
# the same steps.
WINDOW_THREAD = {"opening_fade", "caption_climb", "path_panel_slide_in", "closing_fade"}
# key, label, the sleep each step asks for
ANIMATIONS = [
    ("opening_fade", "opening fade (510 ms)", "sleep2"),
    ("caption_climb", "caption climb (495 ms)", "sleep5"),
    ("path_panel_slide_in", "folder panel slide-in (316 ms)", "sleep2"),
    ("slogan_swap", "slogan swap (1,020 ms)", "sleep2"),
    ("progress_climb", "progress climb (450 ms)", "sleep5"),
    ("finish_fade_in", "finish fade-in (510 ms)", "sleep2"),
    ("closing_fade", "closing fade (510 ms)", "sleep2"),
]


def read_runs(run_dir):
    runs = []
    for path in sorted(glob.glob(os.path.join(run_dir, "run-*.txt"))):
        values = {}
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                parts = line.split()
                if len(parts) == 3 and parts[0] == "bench":
                    try:
                        values[parts[1]] = float(parts[2])
                    except ValueError:
                        pass
        runs.append(values)
    return runs


def pe_sections(path):
    """(name, raw size, raw end) of each section, and the file size."""
    with open(path, "rb") as f:
        data = f.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    symbols, symbol_count = struct.unpack_from("<II", data, pe + 12)
    count = struct.unpack_from("<H", data, pe + 6)[0]
    optional = struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + optional
    strings = symbols + 18 * symbol_count
    sections = []
    for i in range(count):
        raw = data[table + 40 * i: table + 40 * (i + 1)]
        name = raw[:8].rstrip(b"\0").decode("ascii", "replace")
        if name.startswith("/") and symbols:  # a long name, kept in the string table
            start = strings + int(name[1:])
            name = data[start:data.index(b"\0", start)].decode("ascii", "replace")
        size, pointer = struct.unpack_from("<II", raw, 16)
        sections.append((name, size, pointer + size))
    return sections, len(data)


class Table:
    def __init__(self, judged):
        self.rows = []
        self.judged = judged

    def add(self, fid, label, values, unit, goal=None, digits=3):
        values = [v for v in values if v is not None]
        row = {"id": fid, "label": label, "unit": unit, "values": values, "goal": goal}
        if values:
            row.update(min=min(values), median=statistics.median(values), max=max(values))
            if goal is not None:
                row["met"] = row["median"] <= goal
        else:
            row.update(min=None, median=None, max=None)
            if goal is not None:
                row["met"] = False
        row["digits"] = digits
        self.rows.append(row)

    def section(self, title):
        self.rows.append({"section": title})

    def print(self):
        width = max(len(r.get("label", "")) for r in self.rows) + 2
        head = f"{'figure':<{width}}{'min':>10}{'median':>10}{'max':>10}  {'goal':<14}{'met' if self.judged else ''}"
        print(head)
        print("-" * len(head))
        for r in self.rows:
            if "section" in r:
                print(f"\n{r['section']}")
                continue
            d = r["digits"]
            cell = lambda v: f"{v:>10.{d}f}" if v is not None else f"{'failed':>10}"
            goal = f"<= {r['goal']:g} {r['unit']}" if r["goal"] is not None else ""
            met = ""
            if r["goal"] is not None:
                met = ("yes" if r["met"] else "NO") if self.judged else "(not judged)"
            print(f"{r['label']:<{width}}{cell(r['min'])}{cell(r['median'])}{cell(r['max'])}  {goal:<14}{met}")

    def json_rows(self):
        return [{k: v for k, v in r.items() if k != "digits"} for r in self.rows if "section" not in r]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs-dir", required=True)
    ap.add_argument("--exe", required=True, help="the wizard exe whose size is judged")
    ap.add_argument("--exe-label", required=True)
    ap.add_argument("--skins", required=True, help="folder of the skin images")
    ap.add_argument("--json", required=True)
    ap.add_argument("--arch", required=True)
    ap.add_argument("--short", action="store_true")
    args = ap.parse_args()

    runs = read_runs(args.runs_dir)
    per_run = lambda key: [r.get(key) for r in runs]
    table = Table(judged=not args.short)

    # 1. Size.
    sections, file_size = pe_sections(args.exe)
    rsrc = sum(size for name, size, _ in sections if name == ".rsrc")
    debug = sum(size for name, size, _ in sections if name.startswith(".debug"))
    trailing = file_size - max(end for _, _, end in sections)  # symbol table
    skins = sum(os.path.getsize(p) for p in glob.glob(os.path.join(args.skins, "*.png")) +
                glob.glob(os.path.join(args.skins, "*.jpg")))
    table.section(f"1. exe overhead: {args.exe_label} ({file_size:,} bytes) less the payload")
    table.add("exe.overhead_kib", "exe overhead (KiB)", [(file_size - PAYLOAD_BYTES) / 1024], "KiB", 160, 1)
    table.add("exe.rsrc_kib", "  of it: resource section, skins + icon (KiB)", [rsrc / 1024], "KiB", None, 1)
    table.add("exe.skin_files_kib", "  skin image files, assets/skins (KiB)", [skins / 1024], "KiB", None, 1)
    table.add("exe.strippable_kib", "  of it: debug sections + symbol table (KiB)", [(debug + trailing) / 1024],
              "KiB", None, 1)

    # 2. Frames.
    ratio = lambda r, a, b, scale=1: r[a] * scale / r[b] if a in r and b in r and r[b] > 0 else None
    table.section("2. frame cost: compose + present one 638 x 332 frame, against the bare present at the same ticks")
    for mode in ["layered", "opaque"]:
        bare = f"bare.present.{mode}"
        table.add(f"{bare}.p95", f"reference: bare {mode} present, p95 (ms)", per_run(f"{bare}.p95_ms"), "ms", None, 2)
        table.add(f"{bare}.median", f"reference: bare {mode} present, median (ms)", per_run(f"{bare}.median_ms"),
                  "ms", None, 2)
        for page in PAGES:
            key = f"frame.{page}.{mode}"
            table.add(f"{key}.live.vs_bare", f"{page}, {mode}: mean / bare present mean",
                      [ratio(r, f"{key}.live.mean_ticks", f"{key}.live.bare_mean_ticks") for r in runs], "x",
                      1.15 if mode == "layered" else None)
            table.add(f"{key}.live.p95_vs_bare", f"{page}, {mode}: p95 / bare present p95",
                      [ratio(r, f"{key}.live.p95_ticks", f"{key}.live.bare_p95_ticks") for r in runs], "x")
            table.add(f"{key}.live.p95", f"{page}, {mode}: p95 (ticks)", per_run(f"{key}.live.p95_ticks"), "ticks")
            table.add(f"{key}.live.median", f"{page}, {mode}: median", per_run(f"{key}.live.median_ticks"), "ticks")
            table.add(f"{key}.live.compose", f"{page}, {mode}: of it compose, median",
                      per_run(f"{key}.live.compose_median_ticks"), "ticks")
            table.add(f"{key}.cached.p95", f"{page}, {mode}: all cached, p95", per_run(f"{key}.cached.p95_ticks"),
                      "ticks")
            table.add(f"{key}.cold.p95", f"{page}, {mode}: every unit redrawn, p95",
                      per_run(f"{key}.cold.p95_ticks"), "ticks")

    # 3. Animations.
    table.section("3. animation fidelity: real length / sum of its sleeps")
    table.add("anim.sleep2", "reference: Sleep(2) real / asked", per_run("anim.sleep2.ratio"), "x")
    table.add("anim.sleep5", "reference: Sleep(5) real / asked", per_run("anim.sleep5.ratio"), "x")
    table.add("timer.runtime", "timer resolution the runtime's process runs with (ms)",
              per_run("timer.runtime.current_ms"), "ms", None, 2)
    for key, label, sleep in ANIMATIONS:
        if key in WINDOW_THREAD:
            table.add(f"anim.{key}.vs_bare", f"{label} / bare loop of its steps",
                      [ratio(r, f"anim.{key}.ms", f"bare.loop.{key}.ms") for r in runs], "x", 1.15)
            table.add(f"anim.{key}", "  the same / its sleeps", per_run(f"anim.{key}.ratio"), "x")
            table.add(f"bare.loop.{key}", "  bare loop / the same sleeps",
                      [ratio(r, f"bare.loop.{key}.ms", f"anim.{key}.ms", r.get(f"anim.{key}.ratio", 0))
                       for r in runs], "x")
            if key == "closing_fade":
                table.add("anim.closing_fade.layered_switch_ms", "  before its first step: back to layered (ms)",
                          per_run("anim.closing_fade.layered_switch_ms"), "ms", None, 1)
            continue
        table.add(f"anim.{key}", label, per_run(f"anim.{key}.ratio"), "x", 1.08)
        beyond = [r[f"anim.{key}.ratio"] / r[f"anim.{sleep}.ratio"]
                  if f"anim.{key}.ratio" in r and f"anim.{sleep}.ratio" in r else None for r in runs]
        table.add(f"anim.{key}.beyond_sleep", f"  the same / the {sleep[5:]} ms sleep's own cost", beyond, "x")

    # 4. Writes.
    table.section("4. install writes: the eight payload files, 3.9 MB")
    table.add("writes.vs_copyfile", "payload writes / CopyFileA", per_run("writes.vs_copyfile"), "x", 0.8)
    table.add("writes.vs_plain", "payload writes / plain WriteFile from heap", per_run("writes.vs_plain"), "x")
    table.add("writes.payload_ms", "  payload writes (ms)", per_run("writes.payload_ms"), "ms", None, 1)
    table.add("writes.copyfile_ms", "  CopyFileA (ms)", per_run("writes.copyfile_ms"), "ms", None, 1)
    table.add("writes.plain_ms", "  plain WriteFile (ms)", per_run("writes.plain_ms"), "ms", None, 1)
    table.add("writes.shortcuts_ms", "  the install's two shortcuts, for the flow (ms)", per_run("writes.shortcuts_ms"),
              "ms", None, 1)

    # 5. Start-up.
    table.section("5. start-up: process start to the window shown")
    table.add("startup.ratio", "wizard / empty program", per_run("startup.ratio"), "x", 1.5)
    table.add("startup.setup_ms", "  wizard shown (ms)", per_run("startup.setup_ms"), "ms", None, 0)
    table.add("startup.setup_window_built_ms", "  wizard window built, not yet shown (ms)",
              per_run("startup.setup_window_built_ms"), "ms", None, 0)
    table.add("startup.empty_ms", "  empty program shown (ms)", per_run("startup.empty_ms"), "ms", None, 0)
    table.add("startup.failed_starts", "  starts that showed no window (not counted)", per_run("startup.failed_starts"),
              "", None, 0)
    table.add("startup.to_opening_ms", "  in process: start to the opening handler (ms)",
              per_run("flow.start_to_opening_ms"), "ms", None, 0)

    # 6. Memory.
    def extra_kib(when, what):
        a, b = f"memory.setup.{when}_{what}_bytes", f"memory.bare.{when}_{what}_bytes"
        return [(r[a] - r[b]) / 1024 if r.get(a, -1) > 0 and r.get(b, -1) > 0 else None for r in runs]
    kib = lambda key: [v / 1024 if v and v > 0 else None for v in per_run(key)]
    table.section("6. memory: the wizard against the wizard without payload, before and after the writes")
    for when, label in [("before", "before the writes"), ("after", "after the writes")]:
        table.add(f"memory.extra_private_kib.{when}", f"private bytes added, {label} (KiB)",
                  extra_kib(when, "private"), "KiB", 64, 0)
        table.add(f"memory.extra_working_set_kib.{when}", f"  working set added, {label} (KiB)",
                  extra_kib(when, "working_set"), "KiB", None, 0)
        for who, name in [("setup", "wizard"), ("bare", "without payload")]:
            table.add(f"memory.{who}.{when}_private_kib", f"  {name}: private bytes (KiB)",
                      kib(f"memory.{who}.{when}_private_bytes"), "KiB", None, 0)
            table.add(f"memory.{who}.{when}_working_set_kib", f"  {name}: working set (KiB)",
                      kib(f"memory.{who}.{when}_working_set_bytes"), "KiB", None, 0)

    # 7. Whole flow.
    flow = []
    for r in runs:
        if all(k in r for k in ("flow.ms", "flow.floor_without_writes_ms", "writes.payload_ms")):
            flow.append(r["flow.ms"] / (r["flow.floor_without_writes_ms"] + r["writes.payload_ms"]))
        else:
            flow.append(None)
    table.section("7. whole flow: press of \"安装\" to the finish button fully shown")
    table.add("flow.ratio", "flow / (3,140 ms + payload writes)", flow, "x", 1.10)
    table.add("flow.ms", "  flow (ms)", per_run("flow.ms"), "ms", None, 0)
    for phase, label in [("pause", "500 ms pause"), ("slogan_swap", "slogan swap, 1,020 ms"),
                         ("start_timer", "start timer, 10 ms"), ("install_timer", "install timer, 100 ms"),
                         ("install_and_wait", "install + 1,000 ms wait"), ("finish_start", "finish threads start"),
                         ("finish_fade_in", "finish fade-in, 510 ms")]:
        table.add(f"flow.phase.{phase}", f"  phase: {label} (ms)", per_run(f"flow.phase.{phase}_ms"), "ms", None, 0)

    print(f"Quillmere benchmark: {args.arch} build, {len(runs)} run(s), Wine in Xvfb"
          + (" (short: nothing judged)" if args.short else ""))
    print()
    table.print()
    goals = [r for r in table.json_rows() if r["goal"] is not None]
    missed = [r for r in goals if not r.get("met")]
    if not args.short:
        print(f"\n{len(goals) - len(missed)} of {len(goals)} goals met (by the median of the runs).")
        unsteady = [f"{r['id']} ({r['max'] - r['min']:.3f})" for r in goals
                    if r["unit"] == "x" and r["values"] and r["max"] - r["min"] > STEADY_SPREAD]
        if unsteady:
            print(f"runs more than {STEADY_SPREAD} apart, a verdict another run may not repeat: " + ", ".join(unsteady))
    with open(args.json, "w", encoding="utf-8") as f:
        json.dump({"arch": args.arch, "runs": len(runs), "short": args.short, "exe": args.exe_label,
                   "figures": table.json_rows()}, f, indent=1, ensure_ascii=False)
    print(f"figures written to {args.json}")
    # A figure with no value at all means a part of the benchmark broke.
    broken = [r["id"] for r in goals if r["median"] is None]
    if broken:
        print("no value for: " + ", ".join(broken), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
