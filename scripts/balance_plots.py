#!/usr/bin/env python3
"""balance_plots.py DIR [--against DIR2 --against-name NAME] -- the balancing bench's plots and
page: draws DIR/*.png from the CSV files capitalguard-balance wrote and writes DIR/index.html.

With --against, DIR2 holds the same battles on another build; every plot shows both, this build
solid and the other dashed, so a change of the designer values shows as the gap between them.
"""
import argparse
import csv
import html
import math
import os
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

TYPES = ["MI-8", "KA-52", "MIG-31", "IL-76", "TU-160"]
COLOURS = ["#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"]
LEVEL_BIN = 10  # level-score points per bin of the kills-and-escapes plot


def read_csv(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


class Run:
    """One build's battles, grouped by start level (and save)."""

    def __init__(self, folder, name):
        self.name = name
        self.battles = read_csv(os.path.join(folder, "battles.csv"))
        self.levels = read_csv(os.path.join(folder, "levels.csv"))
        self.events = read_csv(os.path.join(folder, "events.csv"))
        self.prices = read_csv(os.path.join(folder, "prices.csv"))

    def groups(self):
        keys = sorted({(int(b["startLevel"]), b["save"]) for b in self.battles})
        return keys

    def battles_of(self, key):
        return [b for b in self.battles if (int(b["startLevel"]), b["save"]) == key]

    def series(self, key, column):
        """Per battle, the column once a second: {seed: [values]}."""
        out = defaultdict(list)
        for row in self.levels:
            if (int(row["startLevel"]), row["save"]) == key:
                out[row["seed"]].append(float(row[column]))
        return out


def group_label(key):
    level, save = key
    return f"from level {level}" + ("" if save == "fresh" else f" ({save})")


def band(series):
    """Median and the 10-90 % band over battles, second by second."""
    length = min(len(v) for v in series.values())
    data = np.array([v[:length] for v in series.values()])
    return (np.arange(length) / 60.0, np.median(data, axis=0), np.percentile(data, 10, axis=0),
            np.percentile(data, 90, axis=0))


def plot_over_time(runs, column, title, ylabel, path):
    keys = runs[0].groups()
    fig, axes = plt.subplots(1, len(keys), figsize=(5.5 * len(keys), 4.2), squeeze=False)
    for ax, key in zip(axes[0], keys):
        for r, (run, style) in enumerate(zip(runs, ["-", "--"])):
            series = run.series(key, column)
            if not series:
                continue
            t, med, lo, hi = band(series)
            colour = COLOURS[r]
            ax.fill_between(t, lo, hi, color=colour, alpha=0.18, linewidth=0)
            ax.plot(t, med, style, color=colour, label=f"{run.name}: median, 10-90 % band")
        ax.set_title(group_label(key))
        ax.set_xlabel("minutes of battle")
        ax.set_ylabel(ylabel)
        ax.grid(alpha=0.3)
        ax.legend(fontsize=8, loc="upper left")
    fig.suptitle(title)
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def rates_by_level(run):
    """Kills and escapes per minute spent at each level-score bin, per type, over all battles."""
    minutes = defaultdict(float)
    for row in run.levels:
        minutes[int(float(row["levelScore"])) // LEVEL_BIN] += 1 / 60.0
    counts = defaultdict(int)
    for e in run.events:
        counts[(e["type"], e["event"], int(float(e["levelScore"])) // LEVEL_BIN)] += 1
    bins = sorted(b for b, m in minutes.items() if m >= 0.5)  # half a minute at least
    out = {}
    for t in TYPES:
        for ev in ("kill", "escape"):
            out[(t, ev)] = [counts[(t, ev, b)] / minutes[b] for b in bins]
    return [b * LEVEL_BIN for b in bins], out


def plot_kills_escapes(runs, path):
    fig, axes = plt.subplots(1, len(TYPES), figsize=(4.2 * len(TYPES), 4.2), sharey=True)
    for r, (run, style) in enumerate(zip(runs, ["-", "--"])):
        x, rates = rates_by_level(run)
        for ax, t in zip(axes, TYPES):
            ax.plot(x, rates[(t, "kill")], style, color=COLOURS[0 + 2 * r], label=f"{run.name}: kills")
            ax.plot(x, rates[(t, "escape")], style, color=COLOURS[1 + 2 * r],
                    label=f"{run.name}: escapes")
    for ax, t in zip(axes, TYPES):
        ax.set_title(t)
        ax.set_xlabel(f"level score (bins of {LEVEL_BIN})")
        ax.grid(alpha=0.3)
    axes[0].set_ylabel("per minute spent at that level score")
    axes[0].legend(fontsize=8)
    fig.suptitle("Kills and escapes per type against the level score (all battles)")
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def plot_money(runs, path):
    keys = runs[0].groups()
    fig, (left, right) = plt.subplots(1, 2, figsize=(13, 4.8))
    for r, (run, style) in enumerate(zip(runs, ["-", "--"])):
        for k, key in enumerate(keys):
            series = run.series(key, "moneyEarned")
            if not series:
                continue
            t, med, lo, hi = band(series)
            colour = COLOURS[k % len(COLOURS)]
            left.fill_between(t, lo, hi, color=colour, alpha=0.12, linewidth=0)
            left.plot(t, med, style, color=colour, label=f"{run.name}, {group_label(key)}")
            if r == 0:
                right.axhline(med[-1], color=colour, linestyle=":",
                              label=f"median earned in a battle {group_label(key)}")
    left.set_xlabel("minutes of battle")
    left.set_ylabel("money earned, $ (median, 10-90 % band)")
    left.set_yscale("symlog", linthresh=1000)
    left.grid(alpha=0.3)
    left.legend(fontsize=7)
    curves = defaultdict(list)
    for p in runs[0].prices:
        if p["level"] != "switch":
            curves[(p["page"], p["line"])].append((int(p["level"]), float(p["price"])))
    for (page, line), points in sorted(curves.items()):
        right.plot([a for a, _ in points], [b for _, b in points], label=f"{page} {line}")
    switches = [p for p in runs[0].prices if p["level"] == "switch"]
    for p in switches:
        right.plot([0], [float(p["price"])], "k^", markersize=4)
    right.set_yscale("log")
    right.set_xlabel("upgrade level (the price of the next step)")
    right.set_ylabel("price, $ (triangles: switch lines, bought once)")
    right.grid(alpha=0.3)
    right.legend(fontsize=6, ncol=2)
    fig.suptitle("Money earned against the store's price curves")
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def plot_first_kill(runs, minutes, path):
    keys = runs[0].groups()
    fig, ax = plt.subplots(figsize=(8, 4.5))
    for r, (run, style) in enumerate(zip(runs, ["-", "--"])):
        for k, key in enumerate(keys):
            battles = run.battles_of(key)
            times = sorted(float(b["firstKillSecond"]) for b in battles if b["firstKillSecond"])
            if not battles:
                continue
            share = [(i + 1) / len(battles) for i in range(len(times))]
            ax.step([0] + times, [0] + share, style, where="post", color=COLOURS[k % len(COLOURS)],
                    label=f"{run.name}, {group_label(key)}")
    ax.set_xlabel("seconds of battle until the first kill")
    ax.set_ylabel("share of battles with a kill by then")
    ax.set_xlim(0, min(minutes * 60, 240))
    ax.set_ylim(0, 1.02)
    ax.grid(alpha=0.3)
    ax.legend(fontsize=8)
    ax.set_title("Time to the first kill")
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def median(values):
    return float(np.median(values)) if values else float("nan")


def figures(run, key):
    battles = run.battles_of(key)
    row = {"battles": len(battles)}
    num = lambda b, c: float(b[c])  # noqa: E731
    row["level reached (median)"] = median([num(b, "levelReached") for b in battles])
    row["level at the end (median)"] = median([num(b, "levelFinal") for b in battles])
    for t in TYPES:
        row[f"{t} kills / escapes (median)"] = (
            f"{median([num(b, 'kills_' + t) for b in battles]):g} / "
            f"{median([num(b, 'escapes_' + t) for b in battles]):g}")
    row["money earned (median)"] = median([num(b, "moneyEarned") for b in battles])
    row["purchases (median)"] = median([num(b, "purchases") for b in battles])
    kills = [float(b["firstKillSecond"]) for b in battles if b["firstKillSecond"]]
    row["first kill, s (median)"] = median(kills)
    row["battles without a kill"] = len(battles) - len(kills)
    fired = sum(num(b, "missilesFired") for b in battles)
    hit = sum(num(b, "missilesHit") for b in battles)
    row["missiles fired / hit (per battle)"] = f"{fired / len(battles):.1f} / {hit / len(battles):.1f}"
    row["hit rate"] = f"{hit / fired:.0%}" if fired else "-"
    never = [t for t in TYPES if all(num(b, "kills_" + t) == 0 for b in battles)
             and any(num(b, "escapes_" + t) > 0 for b in battles)]
    row["types that escape and are never killed"] = ", ".join(never) or "none"
    return row


def fmt(v):
    if isinstance(v, float):
        return "-" if math.isnan(v) else f"{v:,.0f}" if abs(v) >= 100 else f"{v:.1f}"
    return html.escape(str(v))


def write_page(runs, folder, pictures):
    parts = ["<!doctype html><html><head><meta charset='utf-8'><title>Capital Guard balance</title>",
             "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}",
             "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}th{background:#eee}",
             "img{max-width:100%;margin:1em 0}</style></head><body>",
             "<h1>Capital Guard: the balancing bench</h1>"]
    b0 = runs[0].battles[0]
    parts.append(f"<p>{len(runs[0].battles)} seeded bot battles of {fmt(b0['minutes'])} minutes"
                 + (f", the same battles on {html.escape(runs[1].name)} dashed" if len(runs) > 1
                    else "") + ".</p>")
    parts.append("<h2>Figures</h2><table><tr><th>build</th><th>start</th>")
    rows = [(run, key, figures(run, key)) for key in runs[0].groups() for run in runs]
    names = list(rows[0][2].keys())
    parts.extend(f"<th>{html.escape(n)}</th>" for n in names)
    parts.append("</tr>")
    for run, key, row in rows:
        parts.append(f"<tr><td>{html.escape(run.name)}</td><td>{html.escape(group_label(key))}</td>")
        parts.extend(f"<td>{fmt(row[n])}</td>" for n in names)
        parts.append("</tr>")
    parts.append("</table><h2>Plots</h2>")
    parts.extend(f"<p><img src='{p}' alt='{p}'></p>" for p in pictures)
    parts.append("<p>Data: battles.csv, levels.csv, events.csv, prices.csv.</p></body></html>")
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write("\n".join(parts))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--against")
    parser.add_argument("--against-name", default="other build")
    args = parser.parse_args()
    runs = [Run(args.folder, "this build")]
    if args.against:
        runs.append(Run(args.against, args.against_name))
    minutes = float(runs[0].battles[0]["minutes"])
    pictures = ["level_score.png", "kills_escapes_by_level.png", "money_vs_prices.png",
                "first_kill.png"]
    out = [os.path.join(args.folder, p) for p in pictures]
    plot_over_time(runs, "levelScore", "Level score over time", "level score", out[0])
    plot_kills_escapes(runs, out[1])
    plot_money(runs, out[2])
    plot_first_kill(runs, minutes, out[3])
    write_page(runs, args.folder, pictures)


if __name__ == "__main__":
    main()
