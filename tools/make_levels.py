#!/usr/bin/env python3
"""Writes the shipped level files from the layouts below. Run it, then
`build/skarnel solve --json` to record a solution into each file, then
`build/skarnel verify-levels` to check them. Hand edits to the JSON files are
fine too; this script is only how the first set was laid out."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "content", "levels")


def piece(kind, x, y, z, look, body="free", seed=None):
    p = {"type": "piece", "kind": kind, "position": [x, y, z], "look": look, "body": body}
    if seed is not None:
        p["seed"] = seed
    return p


def table(x, z, w=2.4, d=0.8, h=0.9, children=None, look="wood"):
    t = {"type": "platform", "position": [x, h, z], "size": [w, h, d], "look": look}
    if children:
        t["children"] = children
    return t


def row(kind_looks, x0, dx, y, z, body="free"):
    return [piece(k, x0 + i * dx, y, z, l, body) for i, (k, l) in enumerate(kind_looks)]


def backdrop(z, w=7.0, h=3.6, look="stone"):
    # A wall behind moving pieces: the aim's ray lands on it when the piece
    # has moved on, so a shot timed for a moving piece still flies true.
    return {"type": "platform", "name": "backdrop", "position": [0, h, z], "size": [w, h, 0.3], "look": look}


def level(theme, number, name, nodes):
    return {"version": 1, "theme": theme, "level": number, "name": name, "nodes": nodes}


LEVELS = [
    # Theme 0: the noon garden. Tables and shelves, then the first carriers.
    level(0, 0, "Three on a table", [
        table(0, 9),
        *row([("bottle", "green"), ("jar", "clear"), ("bottle", "amber")], -0.8, 0.8, 0.9, 9),
    ]),
    level(0, 1, "Two tables", [
        table(-1.6, 8.5, w=1.8), table(1.6, 10, w=1.8),
        *row([("can", "red"), ("bottle", "blue")], -2.0, 0.8, 0.9, 8.5),
        *row([("flask", "clear"), ("jar", "amber")], 1.2, 0.8, 0.9, 10),
    ]),
    level(0, 2, "Up the steps", [
        table(-2.2, 9, w=1.2, h=0.5, look="stone"), table(0, 9.5, w=1.2, h=1.1, look="stone"),
        table(2.2, 10, w=1.2, h=1.7, look="stone"),
        piece("bottle", -2.2, 0.5, 9, "green"), piece("can", 0, 1.1, 9.5, "silver"),
        piece("jar", 2.2, 1.7, 10, "purple"), piece("flask", -1.2, 0, 8, "amber"),
        piece("bottle", 1.2, 0, 8.5, "blue"),
    ]),
    level(0, 3, "Turntable", [
        backdrop(11.6),
        table(0, 10, w=3.0, d=1.0),
        {"type": "platform", "name": "turntable", "position": [0, 1.2, 10], "size": [1.6, 0.3, 1.6],
         "look": "wood", "motion": {"type": "Rotator", "rotationAxis": "Y", "speed": 0.6},
         "children": [piece("bottle", -0.5, 0, 0, "red", "fixed"), piece("bottle", 0.5, 0, 0, "blue", "fixed"),
                      piece("jar", 0, 0, 0.5, "clear", "fixed")]},
        piece("can", -1.3, 0.9, 10, "yellow"), piece("can", 1.3, 0.9, 10, "silver"),
    ]),
    level(0, 4, "Sliding shelf", [
        backdrop(12.2),
        table(-2.5, 9, w=1.4), table(2.5, 9, w=1.4),
        piece("bottle", -2.5, 0.9, 9, "amber"), piece("bottle", 2.5, 0.9, 9, "green"),
        {"type": "group", "name": "slider", "position": [0, 1.6, 11], "motion": {"type": "Mover", "time": 2.0},
         "children": [{"type": "platform", "position": [2.0, 0, 0], "size": [1.4, 0.2, 0.8], "look": "wood",
                       "children": [piece("jar", -0.35, 0, 0, "blue", "fixed"), piece("flask", 0.35, 0, 0, "clear", "fixed")]}]},
        piece("can", 0, 0, 8, "red"),
    ]),
    # Theme 1: the dusk yard. Crates, swings and hoppers.
    level(1, 0, "Crates at dusk", [
        table(-1.2, 9, w=1.2, h=0.8, look="wood"), table(1.2, 9.5, w=1.2, h=1.2, look="wood"),
        piece("bottle", -1.4, 0.8, 9, "amber"), piece("can", -0.9, 0.8, 9, "silver"),
        piece("jar", 1.2, 1.2, 9.5, "clear"), piece("bottle", 0, 0, 8, "green"),
    ]),
    level(1, 1, "The swing", [
        backdrop(11.4),
        {"type": "group", "name": "swing", "position": [0, 4.2, 10], "motion": {"type": "Pendulum", "dtime": 1.6, "movedist": 12},
         "children": [{"type": "platform", "position": [0, -2.4, 0], "size": [1.2, 0.15, 0.7], "look": "wood",
                       "children": [piece("bottle", -0.3, 0, 0, "blue", "fixed"), piece("bottle", 0.3, 0, 0, "red", "fixed")]}]},
        table(-2.6, 9, w=1.4), piece("jar", -2.6, 0.9, 9, "amber"),
        table(2.6, 9, w=1.4), piece("flask", 2.6, 0.9, 9, "clear"),
    ]),
    level(1, 2, "Hoppers", [
        backdrop(12.0),
        {"type": "platform", "name": "hopper-left", "position": [-1.5, 0.6, 9.5], "size": [1.0, 0.2, 0.8], "look": "stone",
         "motion": {"type": "Jumper", "time": 1.2, "maxdist": 1.2}, "children": [piece("can", 0, 0, 0, "yellow", "fixed")]},
        {"type": "platform", "name": "hopper-right", "position": [1.5, 0.6, 9.5], "size": [1.0, 0.2, 0.8], "look": "stone",
         "motion": {"type": "Jumper", "time": 0.9, "maxdist": 0.8}, "children": [piece("jar", 0, 0, 0, "purple", "fixed")]},
        table(0, 11, w=2.2, h=1.0), *row([("bottle", "amber"), ("bottle", "green"), ("bottle", "blue")], -0.7, 0.7, 1.0, 11),
    ]),
    level(1, 3, "Yard wall", [
        table(0, 10.5, w=4.4, d=0.7, h=1.3, look="stone"),
        *row([("can", "red"), ("bottle", "amber"), ("jar", "clear"), ("bottle", "green"), ("can", "silver")], -1.8, 0.9, 1.3, 10.5),
        piece("flask", -1.0, 0, 8.5, "blue"), piece("flask", 1.0, 0, 8.5, "purple"),
    ]),
    level(1, 4, "Carousel", [
        backdrop(11.8),
        {"type": "platform", "name": "carousel", "position": [0, 0.8, 10], "size": [2.2, 0.3, 2.2], "look": "wood",
         "motion": {"type": "Rotator", "rotationAxis": "Y", "speed": 0.8},
         "children": [piece("bottle", -0.8, 0, 0, "amber", "fixed"), piece("bottle", 0.8, 0, 0, "green", "fixed"),
                      piece("jar", 0, 0, -0.8, "clear", "fixed"), piece("can", 0, 0, 0.8, "red", "fixed")]},
        {"type": "group", "name": "swing", "position": [-2.8, 4.0, 9], "motion": {"type": "Pendulum"},
         "children": [piece("flask", 0, -2.6, 0, "blue", "fixed")]},
    ]),
    # Theme 2: the night. Lamps, walls, everything on the move.
    level(2, 0, "Night shelf", [
        table(0, 9, w=3.0, h=1.0, look="stone"),
        *row([("jar", "amber"), ("bottle", "clear"), ("bottle", "yellow"), ("jar", "red")], -1.2, 0.8, 1.0, 9),
    ]),
    level(2, 1, "Lanterns", [
        backdrop(11.2),
        {"type": "group", "name": "lantern-left", "position": [-1.6, 4.4, 10], "motion": {"type": "Pendulum", "dtime": 1.3},
         "children": [piece("jar", 0, -2.4, 0, "amber", "fixed")]},
        {"type": "group", "name": "lantern-right", "position": [1.6, 4.4, 10], "motion": {"type": "Pendulum", "dtime": 1.7, "movedist": 14},
         "children": [piece("jar", 0, -2.4, 0, "yellow", "fixed")]},
        table(0, 8.5, w=1.4, h=0.7, look="stone"), piece("bottle", 0, 0.7, 8.5, "clear"),
    ]),
    level(2, 2, "Moving walls", [
        backdrop(12.2),
        {"type": "group", "name": "rail-low", "position": [-2.2, 0.8, 9], "motion": {"type": "Mover", "time": 3.0},
         "children": [{"type": "platform", "position": [4.4, 0, 0], "size": [1.2, 0.2, 0.7], "look": "metal",
                       "children": [piece("can", -0.3, 0, 0, "silver", "fixed"), piece("can", 0.3, 0, 0, "red", "fixed")]}]},
        {"type": "group", "name": "rail-high", "position": [2.2, 2.2, 11], "motion": {"type": "Mover", "time": 3.6},
         "children": [{"type": "platform", "position": [-4.4, 0, 0], "size": [1.2, 0.2, 0.7], "look": "metal",
                       "children": [piece("bottle", -0.3, 0, 0, "blue", "fixed"), piece("bottle", 0.3, 0, 0, "clear", "fixed")]}]},
    ]),
    level(2, 3, "Spinning star", [
        backdrop(11.8, h=4.2),
        {"type": "group", "name": "wheel", "position": [0, 2.2, 11], "motion": {"type": "Rotator", "rotationAxis": "Z", "speed": 0.5},
         "children": [
             {"type": "platform", "position": [0, 1.1, 0], "size": [0.8, 0.15, 0.6], "look": "metal",
              "children": [piece("can", 0, 0, 0, "yellow", "fixed")]},
             {"type": "platform", "position": [-1.1, -0.6, 0], "size": [0.8, 0.15, 0.6], "look": "metal",
              "children": [piece("can", 0, 0, 0, "red", "fixed")]},
             {"type": "platform", "position": [1.1, -0.6, 0], "size": [0.8, 0.15, 0.6], "look": "metal",
              "children": [piece("can", 0, 0, 0, "silver", "fixed")]}]},
        table(-3, 9, w=1.2, h=0.8, look="stone"), piece("bottle", -3, 0.8, 9, "purple"),
        table(3, 9, w=1.2, h=0.8, look="stone"), piece("bottle", 3, 0.8, 9, "amber"),
    ]),
    level(2, 4, "Midnight rush", [
        backdrop(12.4),
        {"type": "platform", "name": "hopper", "position": [0, 0.5, 9], "size": [1.2, 0.2, 0.8], "look": "stone",
         "motion": {"type": "Jumper", "time": 0.8, "maxdist": 1.5},
         "children": [piece("jar", -0.3, 0, 0, "amber", "fixed"), piece("jar", 0.3, 0, 0, "clear", "fixed")]},
        {"type": "platform", "name": "turntable", "position": [-2.5, 1.0, 11], "size": [1.4, 0.25, 1.4], "look": "metal",
         "motion": {"type": "Rotator", "rotationAxis": "Y", "speed": 1.0},
         "children": [piece("bottle", -0.4, 0, 0, "blue", "fixed"), piece("bottle", 0.4, 0, 0, "red", "fixed")]},
        {"type": "group", "name": "swing", "position": [2.6, 4.2, 10.5], "motion": {"type": "Pendulum", "dtime": 1.2},
         "children": [piece("flask", 0, -2.5, 0, "yellow", "fixed")]},
        table(2.6, 8.5, w=1.0, h=0.6), piece("can", 2.6, 0.6, 8.5, "silver"),
    ]),
]


def main():
    for lv in LEVELS:
        folder = os.path.join(ROOT, "theme%d" % lv["theme"])
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "level%02d.json" % (lv["level"] + 1))
        if os.path.exists(path) and "--force" not in sys.argv:
            continue
        with open(path, "w") as f:
            json.dump(lv, f, indent=2)
            f.write("\n")
        print("wrote", path)


if __name__ == "__main__":
    main()
