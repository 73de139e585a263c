#!/usr/bin/env python3
"""Draws the bots' subscriber curves: per strategy the median and the p10-p90 band of subscribers on each
day, over every run that lived to that day, against the stage goals.

    chart.py BOTS.csv GameProperties.json OUT.png
"""
import csv
import json
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def percentile(values, share):
    values = sorted(values)
    rank = max(1, min(len(values), int(-(-share * len(values) // 1))))
    return values[rank - 1]


def main(csv_path, tuning_path, out_path):
    subs = defaultdict(lambda: defaultdict(list))  # strategy -> day -> subscribers
    with open(csv_path, newline="") as f:
        for row in csv.DictReader(f):
            subs[row["strategy"]][int(row["day"])].append(int(row["subs"]))
    with open(tuning_path) as f:
        stages = json.load(f)["gameStages"]

    fig, ax = plt.subplots(figsize=(10, 6), dpi=120)
    for strategy, days in subs.items():
        xs = sorted(days)
        median = [percentile(days[d], 0.5) for d in xs]
        low = [percentile(days[d], 0.1) for d in xs]
        high = [percentile(days[d], 0.9) for d in xs]
        (line,) = ax.plot(xs, median, label=f"{strategy} (median)")
        ax.fill_between(xs, low, high, color=line.get_color(), alpha=0.2)
    for stage in stages:
        ax.plot([stage["day"]], [stage["needSubs"]], marker="D", color="black")
        ax.annotate(f"{stage['needSubs']:,} by day {stage['day']}", (stage["day"], stage["needSubs"]),
                    textcoords="offset points", xytext=(-10, 8), ha="right", fontsize=8)
    ax.set_yscale("log")
    ax.set_xlabel("day")
    ax.set_ylabel("subscribers (log scale)")
    ax.set_title("Subscribers per day: median and p10-p90 of the runs still playing")
    ax.grid(True, which="both", alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(out_path)
    print(f"chart written to {out_path}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
