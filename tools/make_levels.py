#!/usr/bin/env python3
"""Lays out the shipped levels: 20 in theme 0, 15 each in themes 1 and 2.

    tools/make_levels.py THEME/LEVEL ...   write those levels (level from 1)
    tools/make_levels.py --all             write every level

A written file has no solution; record one with `build/skarnel solve THEME
LEVEL` and check with `build/skarnel verify-levels`. Hand edits to the JSON
files are fine too: this script is how the set was laid out, not the only way
to change it (a level rewritten here loses its hand edits).

The curve: theme 0 starts with one standing bottle and adds rows, stacks,
spacing and depth before its first carriers (turntable, slider, swing,
hopper) and ends with mixes; theme 1 brings swings, hoppers and wheels at
dusk; theme 2 puts nearly everything on the move at night. Each level has
one idea of its own.

The world: the sling at the origin shooting along +z, pieces 8 to 12.5 m
ahead, x within about 3.5 m of the middle (the aim reaches further, the
camera frames this), y up. Platforms have their top at their position.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "levels")


# --- pieces and what they stand on ------------------------------------------

def piece(kind, x, y, z, look, body="free", scale=None):
    p = {"type": "piece", "kind": kind, "position": [x, y, z], "look": look, "body": body}
    if scale is not None:
        p["scale"] = scale
    return p


def fixed(kind, x, y, z, look, scale=None):
    return piece(kind, x, y, z, look, "fixed", scale)


def table(x, z, w=2.4, d=0.8, h=0.9, children=None, look="wood", name=None):
    t = {"type": "platform", "position": [x, h, z], "size": [w, h, d], "look": look}
    if name:
        t["name"] = name
    if children:
        t["children"] = children
    return t


def pedestal(x, z, h, w=0.6, d=0.6):
    return table(x, z, w=w, d=d, h=h, look="stone")


def plank(x, y, z, w, d=0.6, look="wood", children=None, name=None):
    p = {"type": "platform", "position": [x, y, z], "size": [w, 0.15, d], "look": look}
    if name:
        p["name"] = name
    if children:
        p["children"] = children
    return p


def row(kind_looks, x0, dx, y, z, body="free"):
    return [piece(k, round(x0 + i * dx, 3), y, z, l, body) for i, (k, l) in enumerate(kind_looks)]


def backdrop(z, w=7.0, h=3.6, look="stone"):
    # A wall behind moving pieces: the aim's ray lands on it when the piece
    # has moved on, so a shot timed for a moving piece still flies true.
    return {"type": "platform", "name": "backdrop", "position": [0, h, z], "size": [w, h, 0.3],
            "look": look}


def wall(x, top, z, w, h, look="stone", name="wall", d=0.25):
    return {"type": "platform", "name": name, "position": [x, top, z], "size": [w, h, d],
            "look": look}


# --- carriers -----------------------------------------------------------------

def turntable(name, x, y, z, size, speed, children, axis="Y", look="wood", t=0.3):
    return {"type": "platform", "name": name, "position": [x, y, z], "size": [size, t, size],
            "look": look, "motion": {"type": "Rotator", "rotationAxis": axis, "speed": speed},
            "children": children}


def spinner(name, x, y, z, speed, children, axis="Z", islocal=True):
    motion = {"type": "Rotator", "rotationAxis": axis, "speed": speed}
    if not islocal:
        # Turned through the world rotation: local Euler angles read back
        # past 90 degrees about x would not keep adding up.
        motion["islocal"] = False
    return {"type": "group", "name": name, "position": [x, y, z], "motion": motion, "children": children}


def swing(name, x, top, z, children, dtime=1.0, movedist=10):
    return {"type": "group", "name": name, "position": [x, top, z],
            "motion": {"type": "Pendulum", "dtime": dtime, "movedist": movedist},
            "children": children}


def slider(name, x, y, z, offset, children, time=1.0):
    # The child starts `offset` from the slider and travels to it and back.
    return {"type": "group", "name": name, "position": [x, y, z], "motion": {"type": "Mover", "time": time},
            "children": [{"type": "group", "name": name + "-cart", "position": offset,
                          "children": children}]}


def hopper(name, x, y, z, children, time=1.0, height=2.0, w=1.0, d=0.8, look="stone"):
    return {"type": "platform", "name": name, "position": [x, y, z], "size": [w, 0.2, d], "look": look,
            "motion": {"type": "Jumper", "time": time, "maxdist": height}, "children": children}


def arm(x, y, kind, look, w=0.7):
    # A little shelf on a wheel, with a piece fixed on it.
    return plank(x, y, 0, w, d=0.5, look="metal", children=[fixed(kind, 0, 0, 0, look)])


def level(name, nodes):
    return {"name": name, "nodes": nodes}


# --- theme 0: the noon garden -------------------------------------------------

THEME0 = [
    level("First bottle", [
        table(0, 9, w=1.2),
        piece("bottle", 0, 0.9, 9, "green"),
    ]),
    level("Two apart", [
        table(-1.6, 9, w=1.0), table(1.6, 9, w=1.0),
        piece("bottle", -1.6, 0.9, 9, "amber"), piece("bottle", 1.6, 0.9, 9, "blue"),
    ]),
    level("Three on a table", [
        table(0, 9),
        *row([("bottle", "green"), ("jar", "clear"), ("bottle", "amber")], -0.8, 0.8, 0.9, 9),
    ]),
    level("Two tables", [
        table(-1.6, 8.5, w=1.8), table(1.6, 10, w=1.8),
        *row([("can", "red"), ("bottle", "blue")], -2.0, 0.8, 0.9, 8.5),
        *row([("flask", "clear"), ("jar", "amber")], 1.2, 0.8, 0.9, 10),
    ]),
    level("On the grass", [
        piece("can", -2.1, 0, 8.5, "red"), piece("jar", -0.7, 0, 9, "purple"),
        piece("can", 0.7, 0, 9, "silver"), piece("jar", 2.1, 0, 8.5, "yellow"),
    ]),
    level("Crate tower", [
        table(0, 9.5, w=1.0, d=1.0, h=0.8),
        plank(0, 1.7, 9.5, 0.9, d=0.9), plank(0, 2.6, 9.5, 0.8, d=0.8),
        piece("jar", 0, 0.8, 9.5, "amber"), piece("can", 0, 1.7, 9.5, "silver"),
        piece("bottle", 0, 2.6, 9.5, "green"),
    ]),
    level("Up the steps", [
        table(-2.2, 9, w=1.2, h=0.5, look="stone"), table(0, 9.5, w=1.2, h=1.1, look="stone"),
        table(2.2, 10, w=1.2, h=1.7, look="stone"),
        piece("bottle", -2.2, 0.5, 9, "green"), piece("can", 0, 1.1, 9.5, "silver"),
        piece("jar", 2.2, 1.7, 10, "purple"), piece("flask", -1.2, 0, 8, "amber"),
        piece("bottle", 1.2, 0, 8.5, "blue"),
    ]),
    level("Pyramid", [
        table(0, 10, w=2.6, h=0.8),
        *row([("jar", "amber"), ("can", "red"), ("jar", "clear")], -0.9, 0.9, 0.8, 10),
        plank(0, 1.75, 10, 2.0),
        *row([("can", "silver"), ("can", "yellow")], -0.45, 0.9, 1.75, 10),
        plank(0, 2.55, 10, 1.0),
        piece("bottle", 0, 2.55, 10, "green"),
    ]),
    level("Back fence", [
        wall(0, 1.4, 12.3, 7.0, 1.4, look="wood", name="fence", d=0.5),
        *row([("bottle", "green"), ("can", "red"), ("bottle", "amber"), ("jar", "blue")],
             -2.4, 1.6, 1.4, 12.3),
    ]),
    level("Near and far", [
        table(-1.8, 8.3, w=1.2, h=0.6), table(1.8, 8.3, w=1.2, h=0.6),
        piece("can", -1.8, 0.6, 8.3, "silver"), piece("can", 1.8, 0.6, 8.3, "red"),
        table(0, 12, w=2.0, h=1.4, look="stone"),
        *row([("bottle", "blue"), ("bottle", "amber")], -0.5, 1.0, 1.4, 12),
    ]),
    level("Wide apart", [
        pedestal(-3.3, 9.5, 1.0), pedestal(3.3, 9.5, 1.0), pedestal(0, 11.5, 2.6),
        piece("bottle", -3.3, 1.0, 9.5, "purple"), piece("bottle", 3.3, 1.0, 9.5, "yellow"),
        piece("flask", 0, 2.6, 11.5, "clear"),
    ]),
    level("Little ones", [
        *[pedestal(x, z, h, w=0.3, d=0.3) for x, z, h in
          [(-2.4, 9.5, 0.9), (-1.2, 10.5, 1.5), (0, 11.5, 2.1), (1.2, 10.5, 1.5), (2.4, 9.5, 0.9)]],
        # Fixed to their pedestals: a small piece knocked off one would fall
        # where no ball reaches it.
        fixed("bottle", -2.4, 0.9, 9.5, "red", scale=0.7), fixed("jar", -1.2, 1.5, 10.5, "blue", scale=0.7),
        fixed("can", 0, 2.1, 11.5, "yellow", scale=0.7), fixed("jar", 1.2, 1.5, 10.5, "purple", scale=0.7),
        fixed("bottle", 2.4, 0.9, 9.5, "green", scale=0.7),
    ]),
    level("Turntable", [
        backdrop(11.6),
        table(0, 10, w=3.0, d=1.0),
        turntable("turntable", 0, 1.2, 10, 1.6, 0.6, [
            fixed("bottle", -0.5, 0, 0, "red"), fixed("bottle", 0.5, 0, 0, "blue"),
            fixed("jar", 0, 0, 0.5, "clear")]),
        piece("can", -1.3, 0.9, 10, "yellow"), piece("can", 1.3, 0.9, 10, "silver"),
    ]),
    level("Sliding shelf", [
        backdrop(12.2),
        table(-2.5, 9, w=1.4), table(2.5, 9, w=1.4),
        piece("bottle", -2.5, 0.9, 9, "amber"), piece("bottle", 2.5, 0.9, 9, "green"),
        {"type": "group", "name": "slider", "position": [0, 1.6, 11], "motion": {"type": "Mover", "time": 2.0},
         "children": [{"type": "platform", "position": [2.0, 0, 0], "size": [1.4, 0.2, 0.8], "look": "wood",
                       "children": [fixed("jar", -0.35, 0, 0, "blue"), fixed("flask", 0.35, 0, 0, "clear")]}]},
        piece("can", 0, 0, 8, "red"),
    ]),
    level("Garden swing", [
        backdrop(11.4),
        swing("swing", 0, 4.4, 10.2, [
            plank(0, -2.6, 0, 0.7, d=0.5, children=[fixed("bottle", 0, 0, 0, "amber")])],
            dtime=1.4, movedist=12),
        table(-2.4, 9, w=1.0), piece("jar", -2.4, 0.9, 9, "clear"),
        table(2.4, 9, w=1.0), piece("jar", 2.4, 0.9, 9, "green"),
    ]),
    level("Leapfrog", [
        backdrop(11.8),
        hopper("hop-left", -1.2, 0.4, 10, [fixed("jar", 0, 0, 0, "purple")], time=1.1, height=1.6),
        hopper("hop-right", 1.2, 0.4, 10, [fixed("jar", 0, 0, 0, "amber")], time=0.8, height=1.0),
        table(-2.8, 8.6, w=0.9), piece("can", -2.8, 0.9, 8.6, "red"),
        table(2.8, 8.6, w=0.9), piece("can", 2.8, 0.9, 8.6, "silver"),
    ]),
    level("Passing row", [
        backdrop(12.4),
        slider("rail", -1.6, 1.4, 11.5, [3.2, 0, 0], [
            plank(0, 0, 0, 1.9, d=0.6, children=row(
                [("bottle", "blue"), ("flask", "yellow"), ("bottle", "red")], -0.65, 0.65, 0, 0, "fixed"))],
            time=2.4),
        table(-2.0, 8.5, w=0.9, h=0.7), piece("jar", -2.0, 0.7, 8.5, "clear"),
        table(2.0, 8.5, w=0.9, h=0.7), piece("jar", 2.0, 0.7, 8.5, "green"),
    ]),
    level("Windmill", [
        backdrop(12.0, h=4.2),
        pedestal(0, 11.4, 1.2, w=0.5, d=0.5),
        spinner("windmill", 0, 2.4, 11.2, 0.7, [
            arm(0, 1.2, "bottle", "green"), arm(-1.2, 0, "jar", "amber"),
            arm(1.2, 0, "jar", "blue"), arm(0, -1.0, "can", "red")]),
    ]),
    level("Busy garden", [
        backdrop(12.0),
        table(0, 10.4, w=2.4, d=1.0, h=0.8),
        turntable("turntable", 0, 1.05, 10.4, 1.4, 0.8, [
            fixed("bottle", -0.45, 0, 0, "amber"), fixed("bottle", 0.45, 0, 0, "green")]),
        swing("swing-left", -2.6, 4.2, 9.6, [fixed("flask", 0, -2.5, 0, "clear")], dtime=1.1),
        swing("swing-right", 2.6, 4.2, 9.6, [fixed("flask", 0, -2.5, 0, "purple")], dtime=1.5),
        table(-1.2, 8.4, w=0.8, h=0.5), piece("can", -1.2, 0.5, 8.4, "red"),
        table(1.2, 8.4, w=0.8, h=0.5), piece("can", 1.2, 0.5, 8.4, "yellow"),
    ]),
    level("Garden finale", [
        backdrop(12.6, h=4.0),
        turntable("turntable", -2.2, 1.0, 11.4, 1.2, 1.0, [
            fixed("bottle", -0.4, 0, 0, "red", scale=0.8), fixed("bottle", 0.4, 0, 0, "blue", scale=0.8)]),
        swing("swing", 0, 4.6, 11.0, [fixed("jar", 0, -2.2, 0, "amber", scale=0.8)], dtime=0.9, movedist=14),
        slider("rail", 3.2, 0.6, 9.6, [-2.2, 0, 0], [
            plank(0, 0, 0, 0.7, d=0.5, look="metal", children=[fixed("can", 0, 0, 0, "silver", scale=0.8)])],
            time=1.4),
        hopper("hopper", 2.4, 1.0, 11.8, [fixed("flask", 0, 0, 0, "green", scale=0.8)], time=0.7, height=1.4,
               w=0.7, d=0.6),
        table(-1.0, 8.6, w=0.6, h=0.4), piece("can", -1.0, 0.4, 8.6, "yellow", scale=0.8),
    ]),
]

# --- theme 1: the dusk yard ---------------------------------------------------

THEME1 = [
    level("Crates at dusk", [
        table(-1.2, 9, w=1.2, h=0.8, look="wood"), table(1.2, 9.5, w=1.2, h=1.2, look="wood"),
        piece("bottle", -1.4, 0.8, 9, "amber"), piece("can", -0.9, 0.8, 9, "silver"),
        piece("jar", 1.2, 1.2, 9.5, "clear"), piece("bottle", 0, 0, 8, "green"),
    ]),
    level("Over the fence", [
        wall(0, 1.5, 8.6, 6.4, 1.5, look="wood", name="fence"),
        table(-1.8, 10.4, w=1.2, h=1.0), table(1.8, 10.4, w=1.2, h=1.0),
        *row([("bottle", "green"), ("bottle", "amber")], -2.1, 0.6, 1.0, 10.4),
        *row([("flask", "clear"), ("bottle", "blue")], 1.5, 0.6, 1.0, 10.4),
    ]),
    level("Yard wall", [
        table(0, 10.5, w=4.4, d=0.7, h=1.3, look="stone"),
        *row([("can", "red"), ("bottle", "amber"), ("jar", "clear"), ("bottle", "green"), ("can", "silver")],
             -1.8, 0.9, 1.3, 10.5),
        piece("flask", -1.0, 0, 8.5, "blue"), piece("flask", 1.0, 0, 8.5, "purple"),
    ]),
    level("The swing", [
        backdrop(11.4),
        swing("swing", 0, 4.2, 10, [
            {"type": "platform", "position": [0, -2.4, 0], "size": [1.2, 0.15, 0.7], "look": "wood",
             "children": [fixed("bottle", -0.3, 0, 0, "blue"), fixed("bottle", 0.3, 0, 0, "red")]}],
            dtime=1.6, movedist=12),
        table(-2.6, 9, w=1.4), piece("jar", -2.6, 0.9, 9, "amber"),
        table(2.6, 9, w=1.4), piece("flask", 2.6, 0.9, 9, "clear"),
    ]),
    level("Hoppers", [
        backdrop(12.0),
        hopper("hopper-left", -1.5, 0.6, 9.5, [fixed("can", 0, 0, 0, "yellow")], time=1.2, height=1.2),
        hopper("hopper-right", 1.5, 0.6, 9.5, [fixed("jar", 0, 0, 0, "purple")], time=0.9, height=0.8),
        table(0, 11, w=2.2, h=1.0),
        *row([("bottle", "amber"), ("bottle", "green"), ("bottle", "blue")], -0.7, 0.7, 1.0, 11),
    ]),
    level("Two swings", [
        backdrop(11.8),
        swing("swing-slow", -1.3, 4.4, 10.4, [fixed("bottle", 0, -2.7, 0, "amber")], dtime=1.8, movedist=9),
        swing("swing-fast", 1.3, 4.4, 10.4, [fixed("bottle", 0, -2.7, 0, "green")], dtime=0.9, movedist=9),
        table(0, 8.6, w=1.0, h=0.6), piece("jar", 0, 0.6, 8.6, "clear"),
        table(-3.0, 9.4, w=0.8, h=1.2), piece("can", -3.0, 1.2, 9.4, "red"),
    ]),
    level("Carousel", [
        backdrop(11.8),
        turntable("carousel", 0, 0.8, 10, 2.2, 0.8, [
            fixed("bottle", -0.8, 0, 0, "amber"), fixed("bottle", 0.8, 0, 0, "green"),
            fixed("jar", 0, 0, -0.8, "clear"), fixed("can", 0, 0, 0.8, "red")]),
        swing("swing", -2.8, 4.0, 9, [fixed("flask", 0, -2.6, 0, "blue")]),
    ]),
    level("Conveyor", [
        backdrop(12.2),
        slider("belt", -2.4, 1.1, 11.0, [4.8, 0, 0], [
            plank(0, 0, 0, 2.6, d=0.6, children=row(
                [("can", "red"), ("jar", "amber"), ("can", "silver"), ("jar", "purple")],
                -0.96, 0.64, 0, 0, "fixed"))], time=3.2),
        table(0, 11.0, w=7.0, d=0.5, h=0.9, look="stone"),
    ]),
    level("Seesaw", [
        backdrop(11.6),
        pedestal(0, 10.2, 1.4, w=0.4, d=0.4),
        swing("seesaw", 0, 1.5, 10.2, [
            plank(0, 0, 0, 3.2, d=0.5, children=[fixed("bottle", -1.4, 0, 0, "blue"),
                                                   fixed("bottle", 1.4, 0, 0, "red")])],
            dtime=1.3, movedist=16),
        table(-2.8, 8.6, w=0.8, h=0.7), piece("can", -2.8, 0.7, 8.6, "yellow"),
        table(2.8, 8.6, w=0.8, h=0.7), piece("can", 2.8, 0.7, 8.6, "silver"),
    ]),
    level("Jumping jacks", [
        backdrop(12.0),
        hopper("jack-1", -2.0, 0.3, 10.4, [fixed("bottle", 0, 0, 0, "amber")], time=0.7, height=1.8, w=0.7),
        hopper("jack-2", 0, 0.3, 10.4, [fixed("bottle", 0, 0, 0, "green")], time=1.0, height=1.8, w=0.7),
        hopper("jack-3", 2.0, 0.3, 10.4, [fixed("bottle", 0, 0, 0, "blue")], time=1.3, height=1.8, w=0.7),
    ]),
    level("Paddle wheel", [
        backdrop(12.4, h=4.0),
        pedestal(-1.1, 11.0, 1.9, w=0.3, d=0.3), pedestal(1.1, 11.0, 1.9, w=0.3, d=0.3),
        spinner("wheel", 0, 2.0, 11.0, 0.9, [
            plank(0, 0.9, 0, 1.6, d=0.4, look="metal", children=[
                fixed("can", -0.4, 0, 0, "red"), fixed("can", 0.4, 0, 0, "yellow")]),
            {"type": "group", "rotation": [180, 0, 0], "children": [
                plank(0, 0.9, 0, 1.6, d=0.4, look="metal", children=[
                    fixed("jar", -0.4, 0, 0, "clear"), fixed("jar", 0.4, 0, 0, "purple")])]}],
            axis="X", islocal=False),
    ]),
    level("Crane", [
        backdrop(12.0, h=4.2),
        swing("hook", -0.6, 4.6, 10.6, [
            plank(0, -2.2, 0, 0.8, d=0.5, look="metal", children=[fixed("jar", 0, 0, 0, "amber")])],
            dtime=1.2, movedist=14),
        slider("cart", 2.6, 0.5, 9.2, [-5.2, 0, 0], [
            plank(0, 0, 0, 1.2, d=0.6, look="metal", children=[
                fixed("can", -0.3, 0, 0, "silver"), fixed("bottle", 0.3, 0, 0, "green")])], time=2.6),
        table(2.8, 11.2, w=0.9, h=1.6, look="stone"), piece("flask", 2.8, 1.6, 11.2, "clear"),
    ]),
    level("Hopscotch", [
        backdrop(12.6),
        hopper("hop-near", -2.0, 0.3, 8.6, [fixed("can", 0, 0, 0, "red")], time=0.6, height=1.0, w=0.7),
        hopper("hop-mid", 0, 0.6, 10.0, [fixed("jar", 0, 0, 0, "amber")], time=0.9, height=1.4, w=0.7),
        hopper("hop-far", 2.0, 0.9, 11.6, [fixed("bottle", 0, 0, 0, "blue")], time=1.2, height=1.8, w=0.7),
        table(0, 8.4, w=0.8, h=0.5), piece("can", 0, 0.5, 8.4, "silver"),
        table(2.0, 8.8, w=0.8, h=0.5), piece("jar", 2.0, 0.5, 8.8, "purple"),
    ]),
    level("Yard rush", [
        backdrop(12.2),
        turntable("turntable", 1.8, 1.0, 10.8, 1.4, 1.2, [
            fixed("bottle", -0.45, 0, 0, "amber"), fixed("bottle", 0.45, 0, 0, "blue")], look="metal"),
        hopper("hopper", -1.8, 0.4, 10.2, [fixed("jar", -0.25, 0, 0, "clear"), fixed("jar", 0.25, 0, 0, "green")],
               time=0.8, height=1.5, w=1.0),
        slider("rail", -2.6, 2.8, 11.6, [5.2, 0, 0], [
            plank(0, 0, 0, 0.8, d=0.5, look="metal", children=[fixed("can", 0, 0, 0, "red")])], time=1.8),
        table(0, 8.5, w=0.6, h=0.5), piece("can", 0, 0.5, 8.5, "yellow"),
    ]),
    level("Yard finale", [
        backdrop(12.8, h=4.2),
        turntable("turntable", 0, 1.1, 11.6, 1.6, 1.4, [
            fixed("bottle", -0.55, 0, 0, "red", scale=0.75), fixed("bottle", 0.55, 0, 0, "green", scale=0.75),
            fixed("jar", 0, 0, 0.55, "clear", scale=0.75)], look="metal"),
        swing("swing-left", -2.6, 4.6, 10.8, [fixed("flask", 0, -2.4, 0, "amber", scale=0.75)], dtime=0.8,
              movedist=14),
        swing("swing-right", 2.6, 4.6, 10.8, [fixed("flask", 0, -2.4, 0, "purple", scale=0.75)], dtime=1.1,
              movedist=14),
        slider("rail", -2.4, 0.5, 9.0, [4.8, 0, 0], [
            plank(0, 0, 0, 0.6, d=0.5, look="metal", children=[fixed("can", 0, 0, 0, "silver", scale=0.75)])],
            time=1.2),
        hopper("hopper", 0, 2.6, 9.8, [fixed("jar", 0, 0, 0, "yellow", scale=0.75)], time=0.6, height=1.0,
               w=0.6, d=0.5),
    ]),
]

# --- theme 2: the night -------------------------------------------------------

THEME2 = [
    level("Night shelf", [
        table(0, 9, w=3.0, h=1.0, look="stone"),
        *row([("jar", "amber"), ("bottle", "clear"), ("bottle", "yellow"), ("jar", "red")], -1.2, 0.8, 1.0, 9),
    ]),
    level("Lanterns", [
        backdrop(11.2),
        swing("lantern-left", -1.6, 4.4, 10, [fixed("jar", 0, -2.4, 0, "amber")], dtime=1.3),
        swing("lantern-right", 1.6, 4.4, 10, [fixed("jar", 0, -2.4, 0, "yellow")], dtime=1.7, movedist=14),
        table(0, 8.5, w=1.4, h=0.7, look="stone"), piece("bottle", 0, 0.7, 8.5, "clear"),
    ]),
    level("Gallery", [
        wall(0, 3.4, 12.6, 7.0, 3.4, name="gallery-wall"),
        *[plank(x, y, 12.2, 1.0, d=0.5, look="stone") for x, y in
          [(-2.4, 0.9), (0, 2.3), (2.4, 0.9), (-1.2, 1.6), (1.2, 1.6)]],
        piece("bottle", -2.4, 0.9, 12.2, "yellow"), piece("jar", 0, 2.3, 12.2, "red"),
        piece("bottle", 2.4, 0.9, 12.2, "clear"), piece("can", -1.2, 1.6, 12.2, "silver"),
        piece("can", 1.2, 1.6, 12.2, "amber"),
    ]),
    level("Moving walls", [
        backdrop(12.2),
        slider("rail-low", -2.2, 0.8, 9, [4.4, 0, 0], [
            plank(0, 0, 0, 1.2, d=0.7, look="metal", children=[
                fixed("can", -0.3, 0, 0, "silver"), fixed("can", 0.3, 0, 0, "red")])], time=3.0),
        slider("rail-high", 2.2, 2.2, 11, [-4.4, 0, 0], [
            plank(0, 0, 0, 1.2, d=0.7, look="metal", children=[
                fixed("bottle", -0.3, 0, 0, "blue"), fixed("bottle", 0.3, 0, 0, "clear")])], time=3.6),
    ]),
    level("Spinning star", [
        backdrop(11.8, h=4.2),
        spinner("wheel", 0, 2.2, 11, 0.5, [
            arm(0, 1.1, "can", "yellow", w=0.8), arm(-1.1, -0.6, "can", "red", w=0.8),
            arm(1.1, -0.6, "can", "silver", w=0.8)]),
        table(-3, 9, w=1.2, h=0.8, look="stone"), piece("bottle", -3, 0.8, 9, "purple"),
        table(3, 9, w=1.2, h=0.8, look="stone"), piece("bottle", 3, 0.8, 9, "amber"),
    ]),
    level("Night bells", [
        backdrop(11.6, h=4.4),
        *[swing("bell-%d" % (i + 1), x, 4.8, 10.4, [fixed(k, 0, -2.0 - 0.3 * i, 0, l)], dtime=t, movedist=11)
          for i, (x, k, l, t) in enumerate([(-2.0, "jar", "amber", 0.9), (0, "flask", "yellow", 1.3),
                                            (2.0, "jar", "clear", 1.7)])],
    ]),
    level("Elevator", [
        backdrop(12.6, h=4.4),
        hopper("lift-left", -1.6, 0.2, 11.8, [fixed("bottle", 0, 0, 0, "red")], time=1.6, height=2.6, w=0.8),
        hopper("lift-right", 1.6, 2.8, 11.8, [fixed("bottle", 0, 0, 0, "yellow")], time=1.6, height=-2.6,
               w=0.8),
        table(-3.2, 10.2, w=0.7, h=1.6, look="stone"), piece("can", -3.2, 1.6, 10.2, "silver"),
        table(3.2, 10.2, w=0.7, h=1.6, look="stone"), piece("can", 3.2, 1.6, 10.2, "amber"),
    ]),
    level("Orbit", [
        backdrop(12.8),
        pedestal(0, 10.6, 2.8, w=0.5, d=0.5),
        turntable("orbit", 0, 0.6, 10.6, 3.0, 0.7, [
            fixed("bottle", -1.3, 0, 0, "amber"), fixed("bottle", 1.3, 0, 0, "clear"),
            fixed("jar", 0, 0, -1.3, "yellow"), fixed("jar", 0, 0, 1.3, "red")], look="stone", t=0.2),
        piece("flask", 0, 2.8, 10.6, "purple"),
    ]),
    level("Sentry", [
        slider("shield", -1.5, 2.2, 9.0, [3.0, 0, 0], [
            {"type": "platform", "name": "shield-plate", "position": [0, 0, 0], "size": [2.2, 1.6, 0.2],
             "look": "metal"}], time=1.5),
        wall(0, 1.1, 11.0, 5.0, 1.1, name="ledge", d=0.5),
        *row([("bottle", "red"), ("jar", "amber"), ("bottle", "clear"), ("jar", "yellow")], -1.8, 1.2, 1.1, 11.0),
    ]),
    level("Midnight rush", [
        backdrop(12.4),
        hopper("hopper", 0, 0.5, 9, [fixed("jar", -0.3, 0, 0, "amber"), fixed("jar", 0.3, 0, 0, "clear")],
               time=0.8, height=1.5, w=1.2),
        turntable("turntable", -2.5, 1.0, 11, 1.4, 1.0, [
            fixed("bottle", -0.4, 0, 0, "blue"), fixed("bottle", 0.4, 0, 0, "red")], look="metal", t=0.25),
        swing("swing", 2.6, 4.2, 10.5, [fixed("flask", 0, -2.5, 0, "yellow")], dtime=1.2),
        table(2.6, 8.5, w=1.0, h=0.6), piece("can", 2.6, 0.6, 8.5, "silver"),
    ]),
    level("Clock hands", [
        backdrop(12.4, h=4.4),
        spinner("hour-hand", 0, 2.5, 11.6, 0.35, [
            plank(0, 0.8, 0, 0.3, d=0.3, look="metal"), arm(0, 1.2, "jar", "amber", w=0.6)]),
        spinner("minute-hand", 0, 2.5, 11.3, -1.1, [
            plank(0.8, 0, 0, 0.3, d=0.3, look="metal"), arm(1.6, 0, "can", "yellow", w=0.6),
            arm(-1.6, 0, "can", "red", w=0.6)]),
        pedestal(0, 11.9, 2.3, w=0.4, d=0.3), piece("bottle", 0, 2.3, 11.9, "clear", body="fixed", scale=0.7),
    ]),
    level("Hop cart", [
        backdrop(12.2),
        slider("rail", -2.6, 0.4, 10.0, [5.2, 0, 0], [
            hopper("cart-hopper", 0, 0, 0, [fixed("bottle", -0.25, 0, 0, "yellow"), fixed("jar", 0.25, 0, 0, "red")],
                   time=0.6, height=1.4, w=1.0, look="metal")], time=2.2),
        table(-1.4, 8.4, w=0.8, h=0.4, look="stone"), piece("can", -1.4, 0.4, 8.4, "silver"),
        table(1.4, 8.4, w=0.8, h=0.4, look="stone"), piece("can", 1.4, 0.4, 8.4, "amber"),
    ]),
    level("Pendulum gate", [
        backdrop(12.4),
        swing("gate", 0, 5.0, 9.6, [
            {"type": "platform", "name": "gate-plate", "position": [0, -3.0, 0], "size": [1.8, 1.4, 0.2],
             "look": "metal"}], dtime=1.0, movedist=18),
        table(0, 11.4, w=3.6, d=0.6, h=1.0, look="stone"),
        *row([("bottle", "clear"), ("jar", "yellow"), ("bottle", "red")], -1.1, 1.1, 1.0, 11.4),
        swing("lamp", 2.8, 4.6, 10.8, [fixed("flask", 0, -2.4, 0, "amber", scale=0.8)], dtime=1.4),
    ]),
    level("Night carnival", [
        backdrop(12.6, h=4.2),
        turntable("carousel", 0, 0.9, 11.2, 2.0, 1.2, [
            fixed("bottle", -0.7, 0, 0, "red", scale=0.8), fixed("bottle", 0.7, 0, 0, "yellow", scale=0.8),
            fixed("jar", 0, 0, -0.7, "clear", scale=0.8)], look="metal"),
        slider("duck-row", 3.0, 2.9, 11.8, [-6.0, 0, 0], [
            plank(0, 0, 0, 0.6, d=0.4, look="metal", children=[fixed("can", 0, 0, 0, "amber", scale=0.8)])],
            time=2.4),
        hopper("hop-left", -2.6, 0.4, 9.4, [fixed("can", 0, 0, 0, "silver", scale=0.8)], time=0.7, height=1.6,
               w=0.6),
        hopper("hop-right", 2.6, 0.4, 9.4, [fixed("can", 0, 0, 0, "red", scale=0.8)], time=0.9, height=1.6,
               w=0.6),
    ]),
    level("Grand finale", [
        backdrop(12.9, h=4.4),
        spinner("wheel", 0, 2.6, 12.3, 0.9, [
            arm(0, 1.2, "can", "yellow", w=0.6), arm(-1.05, -0.6, "can", "red", w=0.6),
            arm(1.05, -0.6, "can", "silver", w=0.6)]),
        swing("swing-left", -2.8, 4.8, 10.6, [fixed("jar", 0, -2.6, 0, "amber", scale=0.7)], dtime=0.8,
              movedist=14),
        swing("swing-right", 2.8, 4.8, 10.6, [fixed("jar", 0, -2.6, 0, "clear", scale=0.7)], dtime=1.0,
              movedist=14),
        slider("rail", -2.2, 0.4, 9.0, [4.4, 0, 0], [
            plank(0, 0, 0, 0.6, d=0.4, look="metal", children=[fixed("bottle", 0, 0, 0, "purple", scale=0.7)])],
            time=1.0),
        hopper("hopper", 0, 0.4, 10.6, [fixed("flask", 0, 0, 0, "yellow", scale=0.7)], time=0.5, height=1.2,
               w=0.5, d=0.5),
        turntable("turntable", 2.0, 0.8, 11.6, 1.0, 1.6, [
            fixed("bottle", -0.3, 0, 0, "blue", scale=0.7), fixed("bottle", 0.3, 0, 0, "red", scale=0.7)],
            look="metal", t=0.2),
    ]),
]

THEMES = [THEME0, THEME1, THEME2]


def build(theme, number):
    lv = THEMES[theme][number]
    return {"version": 1, "theme": theme, "level": number, "name": lv["name"], "nodes": lv["nodes"]}


def main(argv):
    wanted = []
    if argv == ["--all"]:
        wanted = [(t, n) for t, levels in enumerate(THEMES) for n in range(len(levels))]
    else:
        for a in argv:
            try:
                t, n = a.split("/")
                wanted.append((int(t), int(n) - 1))
            except ValueError:
                sys.exit("make_levels: '%s' is not THEME/LEVEL (theme from 0, level from 1)" % a)
    if not wanted:
        sys.exit(__doc__)
    for theme, number in wanted:
        if not (0 <= theme < len(THEMES) and 0 <= number < len(THEMES[theme])):
            sys.exit("make_levels: no level %d/%d" % (theme, number + 1))
        folder = os.path.join(ROOT, "theme%d" % theme)
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "level%02d.json" % (number + 1))
        tmp = path + ".tmp"
        with open(tmp, "w") as f:
            json.dump(build(theme, number), f, indent=2)
            f.write("\n")
        os.replace(tmp, path)
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main(sys.argv[1:])
