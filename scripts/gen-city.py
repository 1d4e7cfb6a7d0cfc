#!/usr/bin/env python3
"""Writes the town of the driving scene: the street pieces, buildings, lamp posts,
trees and parked cars as templates (assets/Prefabs/City), and the town's own
root objects of the driving scene as templates of assets/Prefabs/CityScene (the
ground, the cameras, the driver's input and on-screen controls, the car spawn;
scripts/gen-levels.py writes the level roots there), which the hand-kept
assets/scenes/City.json instances.

    python3 scripts/gen-city.py           # writes the files
    python3 scripts/gen-city.py --check   # exits 1 when a written file differs

Standard library only, deterministic output. The street grid, the car sizes and
where the files go come from scripts/layout.py.
"""
import json
import math
import os
import random
import sys

import layout
from layout import BLOCK, BLOCKS, HALF, KERB, N, PITCH, STREET, STREETS

ROOT = layout.ROOT
PREFABS = os.path.join(layout.ASSETS, "Prefabs", "City")
SCENE = os.path.join(layout.ASSETS, "Prefabs", "CityScene")


def r(v, n=3):
    return round(v, n)


def lit(color, shininess=0, specular=None, emission=None, texture=None, per_metre=None, gloss=None):
    """A lit material; texture is a picture of assets/textures/ (scripts/make-textures) laid by world
    position, per_metre repeats of it a metre; gloss makes it reflect the sky."""
    m = {"color": color}
    if shininess:
        m["shininess"] = shininess
    if specular:
        m["specular"] = specular
    if emission:
        m["emission"] = emission
    if texture:
        m["texture"] = texture
    floats = {}
    if per_metre:
        floats["_WorldTiling"] = per_metre
    if gloss:
        floats["_Gloss"] = gloss
    if floats:
        m["floats"] = floats
    return m


# The road's material; the strips along the kerbs take the same, so they draw with it.
ASPHALT = lit("#44474c", 6, "#303030", texture="asphalt", per_metre=0.25)


def renderer(mesh, materials):
    return {"type": "Platform.MeshRenderer", "fields": {"mesh": mesh, "materials": materials}}


def box_collider(size, center=(0, 0, 0)):
    return {"type": "Platform.BoxCollider", "fields": {"size": [r(s) for s in size], "center": [r(c) for c in center]}}


# ------------------------------------------------------------------ templates

def pavement():
    """One block's pavement: a slab with kerb stones round its edge."""
    b, k = BLOCK, KERB
    mesh = [{"box": [b - 0.5, k, b - 0.5], "offset": [0, k / 2, 0]}]
    for sx, sz, w, d in ((0, 1, b, 0.25), (0, -1, b, 0.25), (1, 0, 0.25, b), (-1, 0, 0.25, b)):
        mesh.append({"box": [w, k + 0.005, d], "offset": [sx * (b / 2 - 0.125), (k + 0.005) / 2, sz * (b / 2 - 0.125)],
                     "material": 1, "shade": [0.72, 1]})
        # The road darkens along the kerb's foot: a strip of the road's own asphalt, its
        # occlusion baked in, dark at the kerb and gone 0.6 m out.
        axis = "x" if sx else "z"
        fade = [0.62, 1] if sx + sz > 0 else [1, 0.62]
        mesh.append({"box": [0.6 if sx else b, 0.008, b if sx else 0.6],
                     "offset": [sx * (b / 2 + 0.3), 0.004, sz * (b / 2 + 0.3)], "material": 3, "shade": fade + [axis]})
    # Paving joints: darker lines every 2 m along the outer strip read as slabs from above.
    for i in range(1, int(b / 2)):
        o = -b / 2 + i * 2
        for s in (1, -1):
            mesh.append({"box": [0.06, 0.004, 3.6], "offset": [o, k + 0.002, s * (b / 2 - 2.25)], "material": 2})
            mesh.append({"box": [3.6, 0.004, 0.06], "offset": [s * (b / 2 - 2.25), k + 0.002, o], "material": 2})
    return {
        "comment": "A block's pavement and kerb, made by scripts/gen-city.py.",
        "name": "Pavement",
        "components": [renderer(mesh, [lit("#b1afa9", texture="pavement", per_metre=0.5),
                                       lit("#d2cfc6", texture="concrete", per_metre=0.6),
                                       lit("#8d8b86"), ASPHALT]),
                       box_collider((b, k, b), (0, k / 2, 0))],
    }


BUILDING_STYLES = [
    # width, depth, floors, wall, trim, window
    dict(w=14, d=14, floors=5, wall="#c8b59a", trim="#8c7a64", glass="#2b3a4c", shop="#3d4450"),
    dict(w=16, d=12, floors=8, wall="#9aa6b4", trim="#66707c", glass="#24303e", shop="#30353d"),
    dict(w=12, d=16, floors=3, wall="#b86b52", trim="#7e4636", glass="#2e3844", shop="#3a3030"),
    dict(w=18, d=18, floors=12, wall="#d9d6cf", trim="#9c9890", glass="#3a5068", shop="#2c3138"),
    dict(w=14, d=12, floors=4, wall="#e0c98c", trim="#a08d58", glass="#2b3a4c", shop="#46403a"),
    dict(w=16, d=16, floors=6, wall="#7d8c78", trim="#56614f", glass="#26323a", shop="#353b34"),
]


def building(i, s):
    w, d, floors = s["w"], s["d"], s["floors"]
    fh = 3.2
    h = 4.2 + (floors - 1) * fh + 0.6
    mesh = [{"box": [w, h, d], "offset": [0, h / 2, 0]},
            # The wall's foot, a centimetre proud, darkens towards the pavement it stands on.
            {"box": [w + 0.02, 1.2, d + 0.02], "offset": [0, 0.6, 0], "shade": [0.55, 1]},
            {"box": [w + 0.3, 0.5, d + 0.3], "offset": [0, h + 0.25, 0], "material": 1},
            {"box": [w + 0.15, 0.35, d + 0.15], "offset": [0, 4.1, 0], "material": 1}]
    # Shop fronts on the ground floor, windows above, on all four sides.
    for side in range(4):
        along = w if side % 2 == 0 else d
        depth = d if side % 2 == 0 else w
        n = max(2, int(along / 3.1))
        step = along / n
        for k in range(n):
            u = -along / 2 + step * (k + 0.5)
            for f in range(floors):
                if f == 0:
                    size, y = (step * 0.8, 2.6, 0.12), 1.6
                    mat = 3
                else:
                    size, y = (step * 0.55, 1.6, 0.1), 4.2 + (f - 1) * fh + 1.6
                    mat = 2
                off = depth / 2 + 0.02
                if side == 0:
                    mesh.append({"box": [r(size[0]), size[1], size[2]], "offset": [r(u), r(y), r(off)], "material": mat})
                elif side == 1:
                    mesh.append({"box": [size[2], size[1], r(size[0])], "offset": [r(off), r(y), r(u)], "material": mat})
                elif side == 2:
                    mesh.append({"box": [r(size[0]), size[1], size[2]], "offset": [r(u), r(y), r(-off)], "material": mat})
                else:
                    mesh.append({"box": [size[2], size[1], r(size[0])], "offset": [r(-off), r(y), r(u)], "material": mat})
    # Roof plant.
    mesh.append({"box": [3, 1.6, 2.4], "offset": [w * 0.2, h + 1.3, -d * 0.15], "material": 1})
    mats = [lit(s["wall"]), lit(s["trim"]), lit(s["glass"], 64, "#b0c4d8", gloss=0.7), lit(s["shop"], 32, "#8090a0", "#1a1810")]
    return {
        "comment": "A town building, made by scripts/gen-city.py.",
        "name": "Building%d" % i,
        "components": [renderer(mesh, mats), box_collider((w, h, d), (0, h / 2, 0))],
    }


def lamp_post():
    mesh = [{"cylinder": [0.09, 5.6], "offset": [0, 2.8, 0]},
            {"cylinder": [0.18, 0.5], "offset": [0, 0.25, 0]},
            {"box": [0.08, 0.08, 1.3], "offset": [0, 5.5, 0.6]},
            {"box": [0.34, 0.14, 0.6], "offset": [0, 5.45, 1.2], "material": 0},
            {"box": [0.28, 0.04, 0.5], "offset": [0, 5.37, 1.2], "material": 1}]
    return {
        "comment": "A street lamp: it stands on the pavement and leans its lamp over the road.",
        "name": "LampPost",
        "components": [renderer(mesh, [lit("#3b4046", 24, "#707070"), lit("#fff3c8", 0, None, "#fff0c0")]),
                       box_collider((0.36, 5.6, 0.36), (0, 2.8, 0))],
    }


def tree():
    mesh = [{"cylinder": [0.16, 2.6], "offset": [0, 1.3, 0]},
            {"sphere": 1.5, "offset": [0, 3.4, 0], "material": 1},
            {"sphere": 1.1, "offset": [0.6, 4.3, 0.3], "material": 1},
            {"sphere": 1.0, "offset": [-0.7, 4.0, -0.4], "material": 1},
            {"box": [1.4, 0.06, 1.4], "offset": [0, 0.03, 0], "material": 2}]
    return {
        "comment": "A street tree in its pit.",
        "name": "Tree",
        "components": [renderer(mesh, [lit("#5b4634"), lit("#4f7a3a"), lit("#3a3228")]),
                       box_collider((0.4, 2.6, 0.4), (0, 1.3, 0))],
        # The crown stops only the follow camera (layer 11 meets no other layer): cars pass under it.
        "children": [{"name": "Crown", "layer": 11, "components": [
            {"type": "Platform.SphereCollider", "fields": {"radius": m["sphere"], "center": m["offset"]}}
            for m in mesh if "sphere" in m]}],
    }


# The parked cars' paint, by model (their sizes are the drivable cars', scripts/layout.py).
PARKED_PAINT = {"hatchback": "#7a8ea6", "saloon": "#8a2a2a", "estate": "#c9c4b8", "suv": "#26303c", "van": "#f2f2f2",
                "sports": "#d8a019"}
CAR_MODELS = [(key, PARKED_PAINT[key], s["width"], s["height"], s["length"], s["wheel_radius"], s["wheelbase"],
               s["wheel_shift"], s["tyre_width"]) for key, s in layout.CAR_SIZES.items()]


def parked_car(i):
    key, paint, width, height, length, radius, wheelbase, shift, tyre = CAR_MODELS[i]
    model = "models/%s.glb" % key
    track = width - tyre - 0.01
    body = [lit(paint, 48, "#c8c8c8", gloss=0.55), lit("#1b2430", 96, "#e8eef5", gloss=1.0), lit("#22252a", 8, "#303030"), lit("#0c0d0f"),
            lit("#c9ccd1", 80, "#ffffff"), lit("#d8d6cc", 32, "#ffffff"), lit("#6a1010", 32, "#ffffff"),
            lit("#f2f2ea", 4), lit("#131417", 16, "#505050")]
    wheels = [lit("#1a1a1c", 6, "#2a2a2a"), lit("#b9bcc2", 72, "#ffffff"), lit("#2c2d30", 16, "#606060")]
    kids = [{"name": "Body", "components": [renderer({"model": model, "mesh": "Body"}, body)]}]
    for name, x, z in (("FL", -1, 1), ("FR", 1, 1), ("RL", -1, -1), ("RR", 1, -1)):
        kids.append({"name": name, "position": [r(x * track / 2), radius, r(z * wheelbase / 2 + shift)],
                     "components": [renderer({"model": model, "mesh": "WheelRight" if x > 0 else "WheelLeft"}, wheels)]})
    return {
        "comment": "A parked %s: solid, it does not move, made by scripts/gen-city.py." % key,
        "name": "ParkedCar%d" % i,
        "components": [box_collider((width * 0.96, height - 0.2, length * 0.96), (0, 0.2 + (height - 0.2) / 2, 0)),
                       {"type": "Platform.ContactShadow", "fields": {"width": r(width * 1.6), "length": r(length * 1.25),
                                                                     "offset": [0, 0.03, r(shift)], "strength": 0.62}}],
        "children": kids,
    }


def templates():
    out = {"Pavement": pavement(), "LampPost": lamp_post(), "Tree": tree()}
    for i, s in enumerate(BUILDING_STYLES):
        out["Building%d" % i] = building(i, s)
    for i in range(len(CAR_MODELS)):
        out["ParkedCar%d" % i] = parked_car(i)
    return out


# ---------------------------------------------------------------- the town

# The streets the career levels stand on have no parked cars.
LEVEL_STREETS = {layout.level_place(row.get("place"), "level %d" % i)["street"]
                 for i, row in enumerate(layout.level_rows(), start=1)}
FREE_START = layout.FREE_START


def town():
    rnd = random.Random(7)
    kids = []
    kids.append({"name": "Grass", "position": [0, -0.27, 0], "components": [
        renderer({"box": [900, 0.5, 900]}, [lit("#62784f", texture="grass", per_metre=0.25)]), box_collider((900, 0.5, 900))]})
    kids.append({"name": "Asphalt", "tag": "Road", "position": [0, -0.1, 0], "components": [
        renderer({"box": [2 * HALF + 8, 0.2, 2 * HALF + 8]}, [ASPHALT]),
        box_collider((2 * HALF + 8, 0.2, 2 * HALF + 8))]})
    # Lane markings: dashed centre lines between the junctions, stop lines and crossings at them.
    marks = []
    for s in STREETS:
        for i in range(N):
            a = -HALF + STREET + i * PITCH
            t = 2.0
            while t < BLOCK - 2.0:
                marks.append({"box": [0.16, 0.01, 2.4], "offset": [r(s), 0.006, r(a + t + 1.2)]})
                marks.append({"box": [2.4, 0.01, 0.16], "offset": [r(a + t + 1.2), 0.006, r(s)]})
                t += 5.0
    for sx in STREETS:
        for sz in STREETS:
            for k in range(6):
                o = -STREET / 2 + 1.5 + k * 2.2
                for d in (1, -1):
                    marks.append({"box": [1.1, 0.01, 2.6], "offset": [r(sx + o), 0.007, r(sz + d * (STREET / 2 + 1.5))],
                                  "material": 0})
                    marks.append({"box": [2.6, 0.01, 1.1], "offset": [r(sx + d * (STREET / 2 + 1.5)), 0.007, r(sz + o)],
                                  "material": 0})
    kids.append({"name": "Markings", "components": [renderer(marks, [lit("#e8e6dc", 0, None, "#202020", texture="worn_paint",
                                                                        per_metre=0.7)])]})
    blocks = []
    buildings = []
    lamps = []
    trees = []
    for bi, bx in enumerate(BLOCKS):
        for bj, bz in enumerate(BLOCKS):
            name = "Block%d%d" % (bi, bj)
            blocks.append({"name": name, "template": "Prefabs/City/Pavement", "position": [r(bx), 0, r(bz)]})
            # Buildings on the block: a park in one block, two to four houses elsewhere.
            if (bi, bj) == (1, 2):
                blocks.append({"name": "Park", "position": [r(bx), KERB + 0.01, r(bz)], "components": [
                    renderer({"box": [BLOCK - 8.5, 0.02, BLOCK - 8.5]}, [lit("#5e8a48", texture="grass", per_metre=0.3)])]})
                for k in range(7):
                    trees.append({"name": "ParkTree%d" % k, "template": "Prefabs/City/Tree",
                                  "position": [r(bx + rnd.uniform(-13, 13)), KERB, r(bz + rnd.uniform(-13, 13))]})
                continue
            quads = [(-1, -1), (1, -1), (-1, 1), (1, 1)]
            styles = [rnd.randrange(len(BUILDING_STYLES)) for _ in quads]
            for k, (qx, qz) in enumerate(quads):
                s = BUILDING_STYLES[styles[k]]
                if rnd.random() < 0.15:
                    continue
                rot = rnd.choice([0, 90, 180, 270])
                ext = max(s["w"], s["d"]) / 2
                px = bx + qx * (BLOCK / 2 - 4.5 - ext)
                pz = bz + qz * (BLOCK / 2 - 4.5 - ext)
                buildings.append({"name": "%s_%d" % (name, k), "template": "Prefabs/City/Building%d" % styles[k],
                                  "position": [r(px), KERB, r(pz)], "rotation": [0, rot, 0]})
            # Lamp posts along each side, leaning over the road; trees between them.
            for side, (dx, dz, yaw) in enumerate(((0, 1, 0), (0, -1, 180), (1, 0, 90), (-1, 0, 270))):
                for t in (-14, 14):
                    ex = bx + dx * (BLOCK / 2 - 0.7) + (t if dx == 0 else 0)
                    ez = bz + dz * (BLOCK / 2 - 0.7) + (t if dz == 0 else 0)
                    lamps.append({"name": "Lamp%s_%d_%d" % (name, side, t + 14), "template": "Prefabs/City/LampPost",
                                  "position": [r(ex), KERB, r(ez)], "rotation": [0, yaw, 0]})
                tx = bx + dx * (BLOCK / 2 - 1.6)
                tz = bz + dz * (BLOCK / 2 - 1.6)
                trees.append({"name": "Tree%s_%d" % (name, side), "template": "Prefabs/City/Tree",
                              "position": [r(tx), KERB, r(tz)]})
    kids.append({"name": "Blocks", "children": blocks})
    kids.append({"name": "Buildings", "children": buildings})
    kids.append({"name": "Lamps", "children": lamps})
    kids.append({"name": "Trees", "children": trees})
    # Parked cars along the kerbs of the streets the levels do not use.
    parked = []
    n = 0
    for axis in ("x", "z"):
        for si, s in enumerate(STREETS):
            if (axis, si) in LEVEL_STREETS:
                continue
            for i in range(N):
                a = -HALF + STREET + i * PITCH
                for side in (1, -1):
                    t = 4.0 + rnd.uniform(0, 3)
                    while t < BLOCK - 6:
                        if rnd.random() < 0.55:
                            along = a + t
                            across = s + side * (STREET / 2 - 1.15)
                            yaw = (0 if side > 0 else 180) if axis == "z" else (90 if side > 0 else 270)
                            pos = [r(across), 0, r(along)] if axis == "z" else [r(along), 0, r(across)]
                            parked.append({"name": "Parked%d" % n, "template": "Prefabs/City/ParkedCar%d" % rnd.randrange(6),
                                           "position": pos, "rotation": [0, yaw, 0]})
                            n += 1
                        t += 6.2 + rnd.uniform(0, 1.5)
    kids.append({"name": "ParkedCars", "children": parked})
    # A wall round the town keeps the car on its streets.
    walls = []
    e = HALF + 2.5
    for k, (x, z, w, d) in enumerate(((0, e, 2 * e + 1, 1), (0, -e, 2 * e + 1, 1), (e, 0, 1, 2 * e + 1), (-e, 0, 1, 2 * e + 1))):
        walls.append({"name": "Wall%d" % k, "position": [r(x), 0, r(z)], "components": [
            renderer({"box": [w, 1.2, d], "offset": [0, 0.6, 0]}, [lit("#8f8a80")]), box_collider((w, 1.2, d), (0, 0.6, 0))]})
        hedge = {"box": [w if w > 1 else 1.6, 1.8, d if d > 1 else 1.6], "offset": [(1.4 if x > 0 else -1.4) if w == 1 else 0, 0.9,
                                                                                 (1.4 if z > 0 else -1.4) if d == 1 else 0]}
        walls[-1]["children"] = [{"name": "Hedge", "components": [renderer(hedge, [lit("#3f6a34")])]}]
    kids.append({"name": "Boundary", "children": walls})
    return {"name": "Town", "comment": "The town, made by scripts/gen-city.py: streets, kerbs, pavements, buildings, "
            "lamp posts, trees and parked cars, all solid.", "children": kids}


def ui_rect(anchor, pos, size, pivot=None):
    f = {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}
    return {"type": "Platform.UI.RectTransform", "fields": f}


def hold_button(name, anchor, pos, size, label, down, up, sprite="rounded", color="#1c222cc0", font=26):
    calls = lambda ops: [{"target": "/Driver", "component": "TorvikGame.Game.CustomInputSystem", "operation": o[0],
                          **({"arg": o[1]} if len(o) > 1 else {})} for o in ops]
    kids = []
    if label:
        kids.append({"name": "Label", "components": [
            {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Platform.UI.Text", "fields": {"text": label, "fontSize": font, "alignment": "middleCenter",
                                                    "bold": True, "color": "#ffffff", "raycastTarget": False}}]})
    return {"name": name, "components": [
        ui_rect(anchor, pos, size),
        {"type": "Platform.UI.Image", "fields": {"color": color, "raycastTarget": True, "sprite": sprite}},
        {"type": "Platform.UI.PointerEvents", "fields": {"onPointerDown": calls(down), "onPointerUp": calls(up)}}],
        "children": kids}


def horn_button():
    """Held: the car's horn (the Driver's Horn component; the H key does the same)."""
    calls = lambda op: [{"target": "/Driver", "component": "Horn", "operation": op}]
    return {"name": "Horn", "components": [
        ui_rect([1, 1], [-70, -250], [84, 84]),
        {"type": "Platform.UI.Image", "fields": {"color": "#1c222cc8", "raycastTarget": True, "sprite": "rounded"}},
        {"type": "Platform.UI.PointerEvents", "fields": {"onPointerDown": calls("Press"), "onPointerUp": calls("Release")}}],
        "children": [{"name": "Label", "components": [
            {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Platform.UI.Text", "fields": {"text": "HORN", "fontSize": 18, "alignment": "middleCenter", "bold": True,
                                                    "color": "#ffffff", "raycastTarget": False}}]}]}


def drive_canvas():
    arrows = {"name": "Arrows", "components": [
        {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
        "children": [
            hold_button("SteerLeft", [0, 0], [110, 110], [150, 150], "", [("Steer", False)], [("SteerRelease",)],
                        sprite="arrow_left", color="#ffffffd8"),
            hold_button("SteerRight", [0, 0], [285, 110], [150, 150], "", [("Steer", True)], [("SteerRelease",)],
                        sprite="arrow_right", color="#ffffffd8"),
        ]}
    # The steering of control type 0: turned by a finger or the mouse, 1.5 turns lock to lock.
    wheel = {"name": "SteeringWheel", "components": [
        ui_rect([0, 0], [200, 180], [270, 270]),
        {"type": "Platform.UI.Image", "fields": {"sprite": "steering_wheel", "color": "#ffffffe8", "raycastTarget": True}},
        {"type": "Platform.SteeringWheel", "fields": {"maxAngle": 270, "returnSpeed": 360}}]}
    gear = hold_button("Gear", [1, 0], [-390, 110], [96, 96], "", [("ToggleReverse",)], [], color="#1c222cd0")
    gear["children"] = [{"name": "Label", "components": [
        {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Platform.UI.Text", "fields": {"text": "D", "fontSize": 40, "alignment": "middleCenter", "bold": True,
                                                "color": "#ffffff", "raycastTarget": False}}]}]
    camera = {"name": "CameraButton", "components": [
        ui_rect([1, 1], [-70, -150], [84, 84]),
        {"type": "Platform.UI.Image", "fields": {"color": "#1c222cc8", "raycastTarget": True, "sprite": "rounded"}},
        {"type": "Platform.UI.Button", "fields": {"highlightedColor": "#f0f0f0", "pressedColor": "#c8c8c8", "onClick": [
            {"target": "/Driver", "component": "CameraSwitch", "operation": "NextCamera"}]}}],
        "children": [{"name": "Icon", "components": [
            {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [56, 56]}},
            {"type": "Platform.UI.Image", "fields": {"sprite": "camera", "color": "#ffffff", "raycastTarget": False}}]}]}
    speed = {"name": "Speedometer", "components": [
        ui_rect([0.5, 0], [0, 96], [240, 96]),
        {"type": "Platform.UI.Image", "fields": {"color": "#10141ab0", "raycastTarget": False, "sprite": "rounded"}},
        {"type": "Speedometer", "fields": {"speedText": "DriveCanvas/Speedometer/Speed", "gearText": "DriveCanvas/Speedometer/Gear"}}],
        "children": [
            {"name": "Speed", "components": [
                {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 0.3], "anchorMax": [0.72, 1], "sizeDelta": [0, 0]}},
                {"type": "Platform.UI.Text", "fields": {"text": "0", "fontSize": 46, "alignment": "middleRight", "bold": True,
                                                        "color": "#ffffff", "raycastTarget": False}}]},
            {"name": "Unit", "components": [
                {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0.74, 0.3], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                {"type": "Platform.UI.Text", "fields": {"text": "km/h", "fontSize": 20, "alignment": "middleLeft",
                                                        "color": "#c0c8d4", "raycastTarget": False}}]},
            {"name": "Gear", "components": [
                {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0.34], "sizeDelta": [0, 0]}},
                {"type": "Platform.UI.Text", "fields": {"text": "D", "fontSize": 18, "alignment": "middleCenter",
                                                        "color": "#f2b705", "raycastTarget": False}}]}]}
    # Shown only while the car lies on its side or roof; a press rights it.
    flip = {"name": "FlipButton", "active": False, "components": [
        ui_rect([0.5, 0.5], [0, 60], [300, 96]),
        {"type": "Platform.UI.Image", "fields": {"color": "#f2b705f0", "raycastTarget": True, "sprite": "rounded"}},
        {"type": "TorvikGame.ExtendedButton", "fields": {"highlightedColor": "#f0f0f0", "pressedColor": "#c8c8c8", "onClick": [
            {"target": "/Driver", "component": "TorvikGame.Game.CarFlip", "operation": "Flip"}]}}],
        "children": [{"name": "Label", "components": [
            {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Platform.UI.Text", "fields": {"text": "FLIP THE CAR", "fontSize": 30, "alignment": "middleCenter",
                                                    "bold": True, "color": "#1c222c", "raycastTarget": False}}]}]}
    # The keys on a dark plate of their own, readable over a zebra crossing as over the tarmac.
    hint = {"name": "KeysHint", "components": [
        ui_rect([0.5, 0], [0, 20], [700, 30]),
        {"type": "Platform.UI.Image", "fields": {"color": "#10141ac8", "raycastTarget": False, "sprite": "rounded"}}],
        "children": [{"name": "Text", "components": [
            {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Platform.UI.Text", "fields": {"text": "Arrows or WASD drive (down brakes)   Space handbrake   R reverse   C camera   H horn",
                                                    "fontSize": 16, "alignment": "middleCenter", "color": "#e6edf5",
                                                    "raycastTarget": False}}]}]}
    return {"name": "DriveCanvas", "comment": "On-screen driving controls: they work by mouse and by touch.",
            "components": [{"type": "Platform.UI.Canvas"}],
            "children": [
                arrows, wheel,
                hold_button("Throttle", [1, 0], [-100, 150], [130, 200], "GAS", [("ThrottleForward",)], [("ForwardRelease",)],
                            color="#2f8f4ed8"),
                hold_button("Brake", [1, 0], [-250, 110], [130, 130], "BRAKE", [("ThrottleBackwards",)], [("BackwardsRelease",)],
                            color="#b8412ed8", font=22),
                hold_button("Handbrake", [1, 0], [-250, 240], [130, 84], "HANDBRAKE", [("Brake", True)], [("Brake", False)],
                            color="#1c222cd0", font=16),
                gear, camera, horn_button(), speed, flip, hint]}


# A template's own paths begin with its root's name; these reach other roots of the scene.
CAMERAS = ["/Main Camera", "/TopCamera", "/BumperCamera"]


def scene_objects():
    """The town's root objects of the driving scene, in order."""
    cams = []
    cams.append({"name": "Main Camera", "tag": "MainCamera", "position": [r(FREE_START[0]), 4.5, r(FREE_START[1] - 9)],
                 "rotation": [14, 0, 0], "components": [
                     {"type": "Platform.Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.2, "farClipPlane": 600}},
                     {"type": "Platform.AudioListener"},
                     {"type": "SmoothFollow", "fields": {"_distance": 7.5, "_height": 3.2, "_offset": [0, 1.1, 0]}},
                     # Screen effects, off until the settings switch them on; the sky and lit windows glow.
                     {"type": "Platform.Bloom", "enabled": False, "fields": {"threshold": 0.8, "intensity": 0.6}},
                     {"type": "Platform.ColorGrading", "enabled": False},
                     {"type": "Platform.SunShafts", "enabled": False}]})
    cams.append({"name": "TopCamera", "active": False, "components": [
        {"type": "Platform.Camera", "fields": {"fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 300}},
        {"type": "Platform.AudioListener"},
        {"type": "CarCameraMount", "fields": {"mode": 0, "offset": [0, 15, -3.5], "pitch": 76}}]})
    cams.append({"name": "BumperCamera", "active": False, "components": [
        {"type": "Platform.Camera", "fields": {"fieldOfView": 70, "nearClipPlane": 0.05, "farClipPlane": 400}},
        {"type": "Platform.AudioListener"},
        {"type": "CarCameraMount", "fields": {"mode": 1, "offset": [0, 0.72, 2.45]}}]})
    # While the car reverses: the picture of a camera on its tail, top right, with guide lines.
    cams.append({"name": "RearCamera", "components": [
        {"type": "Platform.Camera", "enabled": False, "fields": {
            "fieldOfView": 66, "nearClipPlane": 0.05, "farClipPlane": 150, "depth": 1, "mirrored": True}},
        {"type": "RearView", "fields": {"hideWith": "/TopCamera"}}]})
    sun = {"name": "Sun", "rotation": [48, -38, 0], "components": [
        {"type": "Platform.Light", "fields": {"color": "#fff2dc", "intensity": 1.0}}]}
    rs = {"name": "RenderSettings", "components": [{"type": "Platform.RenderSettings", "fields": {
        "ambientLight": "#6f7686", "fog": True, "fogColor": "#c9d6e2", "fogStartDistance": 90, "fogEndDistance": 420,
        "skyColor": "#4a86d8", "horizonColor": "#d4e0ec", "groundColor": "#6c6a66"}}]}
    free = {"name": "FreeDriveStart", "comment": "Where the free drive starts.",
            "position": [r(FREE_START[0]), 0, r(FREE_START[1])], "rotation": [0, FREE_START[2], 0]}
    spawner = {"name": "CarSpawner", "components": [
        {"type": "TorvikGame.Game.InstantiateCar", "fields": {"spawnTransform": "/FreeDriveStart"}}]}
    driver = {"name": "Driver", "comment": "The driver's input, the camera manager, the camera button's switch and the horn.",
              "components": [
                  {"type": "TorvikGame.Game.CustomInputSystem", "fields": {
                      "controllType": 0, "_controllType": 0, "arrowKeys": "/DriveCanvas/Arrows",
                      "steeringWheel": "/DriveCanvas/SteeringWheel",
                      "gearText": "/DriveCanvas/Gear/Label"}},
                  {"type": "Platform.CameraManager", "fields": {"cameras": CAMERAS}},
                  {"type": "CameraSwitch", "fields": {"cameras": CAMERAS}},
                  {"type": "Horn"},
                  # While one of these is open the rear view and the sensors' panel stand aside.
                  {"type": "WindowWatch", "fields": {"windows": [
                      "/FinishWindow", "/FailedWindow", "/LeaveLevelWindow", "/PauseWindow/Window", "/SettingsWindow/Window"]}},
                  # Over more than 60 degrees the car counts as overturned: the flip button shows.
                  {"type": "TorvikGame.Game.CarFlip", "fields": {"_flipMagnitude": -0.5, "_flipButton": "/DriveCanvas/FlipButton"}}]}
    return cams + [sun, rs, town(), free, spawner, driver, drive_canvas(), park_assist()]


def park_assist():
    """The parking assistant: the guide line on the road (forward, reverse, gear changes) and the autopilot."""
    return {"name": "ParkAssist", "comment": "Plans the way into the bay, draws it behind the level's Show me control "
            "(free after two failed attempts) and parks the car on 'autopilot park'.",
            "components": [{"type": "TorvikGame.Assist.ParkAssist", "fields": {
                "guide": "ParkAssist/GuideLine", "showMeButton": "/LevelHud/ShowMe", "showMeText": "/LevelHud/ShowMe/Label",
                "freeAfterFailures": 2, "lineWidth": 0.24}}],
            "children": [{"name": "GuideLine", "components": [{"type": "Platform.MeshRenderer", "fields": {"materials": [
                {"shader": "Unlit", "color": "#35d0ff"}, {"shader": "Unlit", "color": "#ff9a2e"},
                {"shader": "Unlit", "color": "#fff4c2"}]}}]}]}


def file_name(name):
    return name.replace(" ", "")


def main():
    out = layout.Outputs("--check" in sys.argv[1:])
    for name, t in templates().items():
        out.put(os.path.join(PREFABS, name + ".json"), json.dumps(t, indent=1) + "\n")
    for o in scene_objects():
        out.put(os.path.join(SCENE, file_name(o["name"]) + ".json"), json.dumps(o, indent=1) + "\n")
    return out.finish("scripts/gen-city.py")


if __name__ == "__main__":
    sys.exit(main())
