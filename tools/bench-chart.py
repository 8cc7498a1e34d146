#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws docs/performance.svg from the benchmarks' JSON: the first pixels of Pelvoro's window
against the toolkit's floors and two peer programs, without and with a window manager, and the
near-code pane redraw against the naive label floor, each with its goal.

    tools/bench-chart.py RESULTS_DIR [OUT.svg]

RESULTS_DIR holds startup.json (scripts/bench-startup.sh) and redraw.json (Google
Benchmark, scripts/bench-core.sh). Plain SVG, no plotting library needed.
"""
import json
import sys
from pathlib import Path
from xml.sax.saxutils import escape


def startup_bars(path, server):
    medians = json.load(open(path))["medians"][server]
    kinds = {"bare window": "floor", "text floor": "floor", "245-label floor": "floor",
             "Pelvoro": "ours", "start-up harness": "ours", "gucharmap": "peer",
             "kcharselect": "peer"}
    bars = [(name, medians[name], kind) for name, kind in kinds.items() if name in medians]
    return bars, 1.15 * medians["text floor"], "goal 1.15 × text floor", "ms"


def redraw_bars(path):
    medians = {b["run_name"]: b["real_time"] for b in json.load(open(path))["benchmarks"]
               if b.get("aggregate_name", "median") == "median"}
    naive = medians["BM_NaivePane/1"]
    bars = [("180 × setText+adjustSize", naive, "floor"),
            ("180 × setText only", medians["BM_NaivePane/0"], "floor")]
    for name, label in [("one_letter_M_pages_0_1", "M, pages 0↔1"),
                        ("one_letter_M_pages_30_31", "M, pages 30↔31"),
                        ("two_letters_MR_page_0_and_M_page_0", "MR↔M, page 0")]:
        bars.append((f"DisplaySimiliar {label}", medians[f"BM_DisplaySimiliar/{name}"], "ours"))
    return bars, 0.6 * naive, "goal 0.6 × naive", "µs"


def panel(x, y, width, title, bars, goal, goal_label, unit):
    colours = {"floor": "#9aa5b1", "ours": "#2f6fb0", "peer": "#d08c3a"}
    label_width, bar_height, gap = 215, 20, 8
    scale = (width - label_width - 70) / max(max(v for _, v, _ in bars), goal)
    parts = [f'<text x="{x}" y="{y}" font-weight="bold">{escape(title)}</text>']
    top = y + 14
    for i, (name, value, kind) in enumerate(bars):
        by = top + i * (bar_height + gap)
        parts.append(f'<text x="{x + label_width - 6}" y="{by + 14}" text-anchor="end">'
                     f'{escape(name)}</text>')
        parts.append(f'<rect x="{x + label_width}" y="{by}" width="{value * scale:.1f}" '
                     f'height="{bar_height}" fill="{colours[kind]}"/>')
        parts.append(f'<text x="{x + label_width + value * scale + 4:.1f}" y="{by + 14}">'
                     f'{value:.0f} {unit}</text>')
    bottom = top + len(bars) * (bar_height + gap)
    gx = x + label_width + goal * scale
    parts.append(f'<line x1="{gx:.1f}" y1="{top - 4}" x2="{gx:.1f}" y2="{bottom}" '
                 f'stroke="#c0392b" stroke-dasharray="4 3"/>')
    parts.append(f'<text x="{gx + 3:.1f}" y="{bottom + 12}" fill="#c0392b">'
                 f'{escape(goal_label)}</text>')
    return parts, bottom + 30


def main():
    results = Path(sys.argv[1])
    out = Path(sys.argv[2]) if len(sys.argv) > 2 else Path("docs/performance.svg")
    width = 640
    parts, y = [], 24
    for server in ["no window manager", "openbox"]:
        more, y = panel(10, y, width, f"First pixels after exec, Xvfb, {server} (median)",
                        *startup_bars(results / "startup.json", server))
        parts += more
        y += 10
    more, y = panel(10, y, width, "Near-code pane redraw (offscreen, median)",
                    *redraw_bars(results / "redraw.json"))
    parts += more
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{y}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{width}" height="{y}" fill="white"/>', *parts, '</svg>']
    out.write_text("\n".join(svg) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
