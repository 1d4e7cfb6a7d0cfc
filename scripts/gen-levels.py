#!/usr/bin/env python3
"""Writes the career levels, their parts, the driving scene's level windows, the
level roots of the driving scene and the garage's level list.

    python3 scripts/gen-levels.py          # rewrites what differs
    python3 scripts/gen-levels.py --check  # exits 1 when a written file differs

A level is a row of the level table, assets/levels.json (kept by hand): its place
in the town, its start and its parts. A level file is a start marker, a bay
(Prefabs/Levels/Parts/Bay: the marking, its six triggers and the level's
ParkingManager) and obstacles, each an instance of a part with its own pose and
the fields it changes ("overrides").
Level frame: the car starts at the origin facing +z; +x is the car's Right() side.
"""
import json
import math
import os
import random
import sys

import layout
from layout import BAY_L, BAY_W, END_ZONE, LANE, PITCH, STREETS

ROOT = layout.ASSETS
# The car counts as inside while its nose and tail markers (small boxes at the bumpers' middles) stand in the
# front and back zones. The zones reach LINE_TOLERANCE past the painted lines, and sideways only as far as
# keeps the widest car's flanks within that tolerance of the side lines; lengthwise the front zone starts
# where the shortest car's nose stands with its tail on the back line, so the car must also face the bay's
# front. In the long bay the car's nose and the trailer's tail stand within TOWED_END_ZONE of each end.
LINE_TOLERANCE = 0.15
SHORTEST_CAR, WIDEST_CAR = 3.95, 1.95
MARKER = 0.1  # the size of the cars' nose and tail marker boxes
TOWED_END_ZONE = 3.2


def clean(value):
    """Numbers rounded to millimetres (and whole numbers written without a point)."""
    if isinstance(value, dict): return {k: clean(v) for k, v in value.items()}
    if isinstance(value, list): return [clean(v) for v in value]
    if isinstance(value, float):
        value = round(value, 4)
        return int(value) if value == int(value) else value
    return value


def dump(value, indent=0):
    """JSON with short arrays and small objects on one line, so a person can read it."""
    pad = "  " * indent
    if isinstance(value, dict):
        flat = json.dumps(value)
        if len(flat) <= 96 and not any(isinstance(v, (dict, list)) and v and isinstance(v, dict) and len(json.dumps(v)) > 60 for v in value.values()):
            return flat
        items = [f'{pad}  {json.dumps(k)}: {dump(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + f"\n{pad}}}"
    if isinstance(value, list):
        flat = json.dumps(value)
        if len(flat) <= 96:
            return flat
        items = [f"{pad}  {dump(v, indent + 1)}" for v in value]
        return "[\n" + ",\n".join(items) + f"\n{pad}]"
    if isinstance(value, float):
        value = round(value, 4)
        if value == int(value): return str(int(value))
    return json.dumps(value)


def r(v):
    return [round(x, 3) for x in v]


def obj(name, pos=None, rot=None, comps=None, children=None, tag=None, active=None, comment=None, **extra):
    o = {"name": name}
    if comment: o["comment"] = comment
    if tag: o["tag"] = tag
    if active is not None: o["active"] = active
    if pos is not None: o["position"] = r(pos)
    if rot is not None: o["rotation"] = r(rot)
    if comps: o["components"] = comps
    if children: o["children"] = children
    o.update(extra)
    return o


def inst(template, name, pos=None, rot=None, overrides=None, comment=None):
    o = {"name": name, "template": template}
    if comment: o["comment"] = comment
    if pos is not None: o["position"] = r(pos)
    if rot is not None: o["rotation"] = r(rot)
    if overrides: o["overrides"] = overrides
    return o


def comp(type_, **fields):
    c = {"type": type_}
    if fields: c["fields"] = fields
    return c


def mesh(prims, *materials):
    return comp("Platform.MeshRenderer", mesh=prims, materials=list(materials))


def lit(color, **more):
    m = {"shader": "Lit", "color": color}
    m.update(more)
    return m


def box_collider(size, center=(0, 0, 0), trigger=False):
    f = {"size": r(size)}
    if any(center): f["center"] = r(center)
    if trigger: f["isTrigger"] = True
    return comp("Platform.BoxCollider", **f)


# ---------------------------------------------------------------- parts
def bay_zones(l, towed):
    """The front and back zones along the bay (z from, z to), for the markers' centres."""
    t, m = LINE_TOLERANCE, MARKER
    reach = TOWED_END_ZONE if towed else l - SHORTEST_CAR + t
    # A marker box touches a zone while its centre is within half its size of it: the outer ends stand back by
    # the whole marker, so the bumper itself stays within the tolerance.
    return (l / 2 - reach + m / 2, l / 2 + t - m), (-l / 2 - t + m, -l / 2 + reach - m / 2)


def bay_part(towed=False):
    w, l = BAY_W, (layout.LONG_BAY_L if towed else BAY_L)
    # Painted lines 0.2 m wide round the bay (wide enough to read from 30 m) and a "P" at the end the
    # car's nose goes to, upright for a driver coming in.
    t = 0.2
    lines = [{"box": [t, 0.012, l + t], "offset": [-w / 2, 0, 0]}, {"box": [t, 0.012, l + t], "offset": [w / 2, 0, 0]},
             {"box": [w + t, 0.012, t], "offset": [0, 0, -l / 2]}, {"box": [w + t, 0.012, t], "offset": [0, 0, l / 2]}]
    ph, pw, s, bowl, pz = 1.3, 0.8, 0.16, 0.7, l / 2 - 1.15
    lines += [{"box": [s, 0.012, ph], "offset": [-pw / 2 + s / 2, 0.002, pz]},
              {"box": [pw - s, 0.012, s], "offset": [s / 2, 0.002, pz + ph / 2 - s / 2]},
              {"box": [pw - s, 0.012, s], "offset": [s / 2, 0.002, pz + ph / 2 - bowl + s / 2]},
              {"box": [s, 0.012, bowl], "offset": [pw / 2 - s / 2, 0.002, pz + ph / 2 - bowl / 2]}]
    side = (w - WIDEST_CAR) / 2 + LINE_TOLERANCE - MARKER / 2  # the markers' centres sideways
    zones = bay_zones(l, towed)
    (f0, f1), (b0, b1) = zones
    # The corners: narrow strips down the bay's middle under each zone, which the body (or the trailer's) covers.
    corners = []
    for n, (sx, (z0, z1)) in enumerate([(1, zones[0]), (-1, zones[0]), (-1, zones[1]), (1, zones[1])], start=1):
        corners.append(obj(f"Corner{n}", pos=[sx * 0.45, 0.9, (z0 + z1) / 2],
                           comps=[box_collider([0.2, 1.8, z1 - z0], trigger=True),
                                  comp("ParkingTrigger", tNum=n, tManager="Bay/Manager")]))
    manager = comp("ParkingManager",
                   FinishMenu="/FinishWindow", FailedMenu="/FailedWindow", Controller="/DriveCanvas",
                   CollistionCountText="/LevelHud/Touches/Count", FailedTouchText="/FailedWindow/Panel/Touches/Count",
                   ParkRenderer="Bay/Marking", AlarmSound="Bay/Manager",
                   star1="/FinishWindow/Panel/Stars/One", star2="/FinishWindow/Panel/Stars/Two",
                   star3="/FinishWindow/Panel/Stars/Three", clipSucces="success", clipLost="failure",
                   timeLimit=False, TimeDownMenu="/LevelHud/Countdown", _text="/LevelHud/Countdown/Time",
                   bestTime="/FinishWindow/Panel/Times/Best", currentTime="/FinishWindow/Panel/Times/Current",
                   FinishTimeBlock="/FinishWindow/Panel/Times", FinishScoreText="/FinishWindow/Panel/Earned",
                   CollisionScore0=10, CollisionScore1=8, CollisionScore2=4, CollisionScore3=0, canLoadinnn=False, minutes=0, seconds=59)
    return obj("Bay", comment="A parking bay: its marking (a breathing translucent white, green while the car is in it and square), a bobbing arrow over it, four corner "
               "triggers, the front and back zones for the car's nose and tail, and the level's judge.", children=[
        obj("Manager", tag="Manager", comps=[manager, comp("Platform.AudioSource", clip="touch", playOnAwake=False, volume=0.7)]),
        obj("Marking", pos=[0, 0.07, 0], comps=[mesh({"box": [w - t, 0.01, l - t]},
                                                      lit("#ffffff73", transparent=True, shininess=4, emission="#262626",
                                                          floats={"_Pulse": 0.7}))]),
        obj("Lines", pos=[0, 0.075, 0], comps=[mesh(lines, lit("#f4f4f0", texture="worn_paint",
                                                               floats={"_WorldTiling": 0.7}))]),
        # Marks the bay from the level's start, high enough to stand clear over the tallest car.
        obj("Arrow", pos=[0, 3.6, 0], comps=[mesh([{"cone": [0.55, 1.1], "rotation": [180, 0, 0]}],
                                                  lit("#ffcf40", emission="#7a5a00")), comp("ArrowPointer")]),
        *corners,
        obj("Front", pos=[0, 0.9, (f0 + f1) / 2], comps=[box_collider([2 * side, 1.8, f1 - f0], trigger=True),
                                                         comp("TriggerFrontBack", manager="Bay/Manager", triggerType=0)]),
        obj("Back", pos=[0, 0.9, (b0 + b1) / 2], comps=[box_collider([2 * side, 1.8, b1 - b0], trigger=True),
                                                        comp("TriggerFrontBack", manager="Bay/Manager", triggerType=1)]),
    ])


def long_bay_part():
    """The bay for a car towing its trailer: the car's nose in the front zone, the trailer's tail in the back."""
    part = bay_part(towed=True)
    part["name"] = "LongBay"
    part["comment"] = ("A bay for a car with its trailer, %g m long: " % layout.LONG_BAY_L
                       + part["comment"][len("A parking bay: "):])
    text = json.dumps(part).replace('"Bay/', '"LongBay/')
    return json.loads(text)


def trailer_part():
    wheels = [obj(f"Wheel{side}", pos=[x, 0.45, -0.3], comps=[comp("Platform.WheelCollider", radius=0.32, suspensionDistance=0.15,
                                                                    suspensionSpring=18000, suspensionDamper=2200)],
                  children=[obj("Visual", comps=[mesh({"cylinder": [0.32, 0.2], "rotation": [0, 0, 90]}, lit("#1c1c1c"))])])
              for side, x in (("Left", 0.85), ("Right", -0.85))]
    return obj("Trailer", tag="Trailer", comment="A two-wheeled trailer: backed onto by the car's tail it hitches "
               "(its ball joint takes the car's body) and is pulled; its front and tail count in a bay.", comps=[
        comp("Platform.RigidBody", mass=260, drag=0.05, angularDrag=0.4, interpolate=True, centerOfMass=[0, 0.3, 0.2]),
        box_collider([1.6, 0.7, 2.6], center=[0, 0.75, -0.3]),
        {"type": "Platform.BallJoint", "enabled": False, "fields": {"anchor": [0, 0.55, 2.05]}},
        comp("Platform.ContactShadow", width=2.0, length=3.0, offset=[0, 0.03, -0.3], strength=0.55),
        comp("Trailer", Wheel_Colliders=["Trailer/WheelLeft", "Trailer/WheelRight"],
             Wheel_Transforms=["Trailer/WheelLeft/Visual", "Trailer/WheelRight/Visual"], centerOfMass=[0, 0.3, 0.2]),
        comp("Platform.IndicatorLights", period=0.8)],
        children=[
        *[obj(name, active=False, comps=[mesh([{"box": [0.22, 0.1, 0.06], "offset": [x, 0.82, -1.62]},
                                               {"box": [0.06, 0.1, 0.22], "offset": [x * 1.09, 0.82, 0.9]}],
                                              lit("#ffa21a", emission="#ff8a00"))])
          for name, x in (("IndicatorLeft", -0.7), ("IndicatorRight", 0.7))],
        obj("Box", comps=[mesh([{"box": [1.6, 0.5, 2.6], "offset": [0, 0.75, -0.3]},
                                {"box": [0.12, 0.12, 1.4], "offset": [0, 0.55, 1.3], "material": 1},
                                {"box": [1.64, 0.08, 2.64], "offset": [0, 1.02, -0.3], "material": 2}],
                               lit("#f07f12", shininess=30, floats={"_Gloss": 0.3}), lit("#2a2a2a"),
                               lit("#ffa531", shininess=20))]),
        *wheels,
        obj("Back", tag="Back", pos=[0, 0.75, -1.6 + MARKER / 2], comps=[box_collider([MARKER] * 3)]),
        obj("Hitch", pos=[0, 0.6, 2.6], comps=[box_collider([1.2, 1.0, 2.0], trigger=True),
                                              comp("TrailerHitch", trailer="Trailer", joint="Trailer")]),
    ])


def coin_part():
    return obj("Coin", comment="A city coin: driven through, it is collected for good (its MoneyIndex is its number).",
               pos=[0, 1.1, 0], comps=[
        comp("Platform.SphereCollider", radius=0.9, isTrigger=True), comp("DestroyCoin", MoneyIndex=0),
        # The spin, 300 degrees a second whatever the frame rate (the saved coin does not turn itself).
        comp("CoinRotate", rotate=True, rotationSpeed=300)], children=[
        obj("Disc", rot=[90, 0, 0], comps=[mesh([{"cylinder": [0.55, 0.12]}, {"cylinder": [0.4, 0.14], "material": 1}],
                                               lit("#f2c230", emission="#5a4000", shininess=90), lit("#ffd95a", emission="#6a5000"))])])


def checkpoint_part():
    return obj("Checkpoint", comment="A checkpoint: a ring of light with a bobbing arrow; the car entering it moves the chain on.",
               comps=[box_collider([6, 3, 2], center=[0, 1.5, 0], trigger=True), comp("CheckpointTrigger")], children=[
        obj("Posts", comps=[mesh([{"box": [0.3, 3.2, 0.3], "offset": [-3.2, 1.6, 0]}, {"box": [0.3, 3.2, 0.3], "offset": [3.2, 1.6, 0]},
                                  {"box": [6.7, 0.3, 0.3], "offset": [0, 3.2, 0]}], lit("#1fb36b", emission="#0c5a34"))]),
        obj("Arrow", pos=[0, 4.6, 0], comps=[mesh([{"cone": [0.5, 1.0], "rotation": [180, 0, 0]}], lit("#ffcf40", emission="#7a5a00")),
                                            comp("ArrowPointer")])])


CONE_LOOK = ([{"cone": [0.22, 0.7], "offset": [0, 0.35, 0]}, {"box": [0.5, 0.04, 0.5], "offset": [0, 0.02, 0], "material": 1},
              {"cylinder": [0.16, 0.1], "offset": [0, 0.38, 0], "material": 2}],
             lit("#f26a1b"), lit("#2a2a2a"), lit("#f4f4f4"))
CONE_SOUNDS = ["collision", "click", "collision"]


def cone_sounds():
    return [comp("Platform.AudioSource", playOnAwake=False, volume=0.8),
            comp("TorvikGame.Game.CollidableObject", _sounds=CONE_SOUNDS)]


def cone_part():
    return obj("Cone", comment="A traffic cone: a touch counts as a collision, and knocks.", comps=[
        mesh(CONE_LOOK[0], *CONE_LOOK[1:]),
        box_collider([0.45, 0.7, 0.45], center=[0, 0.35, 0]), comp("CollisionItem"), *cone_sounds(),
        comp("Platform.ContactShadow", width=0.8, length=0.8, offset=[0, 0.02, 0], strength=0.5)])


def street_cone_part():
    return obj("StreetCone", comment="A loose traffic cone of the town: the car knocks it over, it knocks; once hit, "
               "it is cleared away when the car has driven off.", comps=[
        mesh(CONE_LOOK[0], *CONE_LOOK[1:]),
        comp("Platform.RigidBody", mass=4, drag=0.1, angularDrag=0.2, interpolate=True, centerOfMass=[0, 0.2, 0]),
        box_collider([0.45, 0.7, 0.45], center=[0, 0.35, 0]), *cone_sounds()])


def barrier_part():
    return obj("Barrier", comment="A striped road barrier, 2 m long: a touch counts as a collision.", comps=[
        mesh([{"box": [2.0, 0.5, 0.25], "offset": [0, 0.55, 0]}, {"box": [0.12, 0.3, 0.6], "offset": [-0.8, 0.15, 0], "material": 1},
              {"box": [0.12, 0.3, 0.6], "offset": [0.8, 0.15, 0], "material": 1},
              {"box": [0.45, 0.52, 0.27], "offset": [-0.5, 0.55, 0], "material": 2},
              {"box": [0.45, 0.52, 0.27], "offset": [0.5, 0.55, 0], "material": 2}],
             lit("#f2f2f2"), lit("#3a3a3a"), lit("#d8262b")),
        box_collider([2.0, 0.8, 0.3], center=[0, 0.4, 0]), comp("CollisionItem")])


def wall_part():
    return obj("Wall", comment="A concrete kerb wall, 4 m long; stretch it with scale.", comps=[
        mesh({"box": [4, 0.9, 0.4], "offset": [0, 0.45, 0]}, lit("#9a9a94")),
        box_collider([4, 0.9, 0.4], center=[0, 0.45, 0]), comp("CollisionItem")])


PARKED_BODY = {"red": "#b3262b", "blue": "#2b58b3", "white": "#e8e8e4", "black": "#25272b", "green": "#2f7d4a",
               "yellow": "#e0b52a", "silver": "#a9adb3"}


# The parked-car models (name, paint, width, height, length, wheel radius, wheelbase, shift, tyre); their
# paint is the part's own.
CAR_MODELS = [(key, None, s["width"], s["height"], s["length"], s["wheel_radius"], s["wheelbase"], s["wheel_shift"],
               s["tyre_width"]) for key, s in layout.CAR_SIZES.items()]


def parked_body(colour):
    return [lit(PARKED_BODY[colour], shininess=48, specular="#c8c8c8", floats={"_Gloss": 0.55}),
            lit("#1b2430", shininess=96, specular="#e8eef5", floats={"_Gloss": 1.0}), lit("#22252a", shininess=8),
            lit("#0c0d0f"), lit("#c9ccd1", shininess=80, specular="#ffffff"), lit("#d8d6cc", shininess=32),
            lit("#6a1010", shininess=32), lit("#f2f2ea", shininess=4), lit("#131417", shininess=16)]


def parked_car_part(model=0):
    """A parked car of one of the town's six models, shrunk where needed to stand inside the part's
    fixed 1.8 x 4.4 m collider, so every level plays the same whichever model stands there."""
    key, _, width, height, length, radius, wheelbase, shift, tyre = CAR_MODELS[model]
    s = min(1.0, 4.36 / length, 1.78 / width)
    track = width - tyre - 0.01
    glb = f"models/{key}.glb"
    wheel_mats = [lit("#1a1a1c", shininess=6), lit("#b9bcc2", shininess=72), lit("#2c2d30", shininess=16)]
    wheels = [obj(name, pos=[x * track / 2, radius, z * wheelbase / 2 + shift], comps=[
                  mesh({"model": glb, "mesh": "WheelRight" if x > 0 else "WheelLeft"}, *wheel_mats)])
              for name, x, z in (("FL", -1, 1), ("FR", 1, 1), ("RL", -1, -1), ("RR", 1, -1))]
    lamps = []
    half_l, half_w = length * s / 2, width * s / 2
    for side, x in (("Left", half_w - 0.22), ("Right", -(half_w - 0.22))):
        for end, z, col in (("Front", half_l - 0.02, "#ffcf40"), ("Back", -(half_l - 0.02), "#ff9a20")):
            lamps.append(obj(f"Alarm{end}{side}", pos=[x, max(0.55, height * s * 0.42), z], comps=[
                comp("Platform.Light", color=col, intensity=0),
                mesh({"box": [0.3, 0.14, 0.08]}, lit(col, emission=col))]))
    return obj("ParkedCar", comment="A parked car with an alarm: a touch counts as a collision, flashes its "
               "indicators and sounds the alarm. Its body colour is the Body renderer's material.", comps=[
        box_collider([1.8, 1.3, 4.4], center=[0, 0.75, 0]),
        comp("CollisionItemCar", AlarmLights=[f"ParkedCar/{l['name']}" for l in lamps], AlarmDelay=0.35),
        comp("Platform.AudioSource", clip="alarm", playOnAwake=False, spatialBlend=0.6, minDistance=4.0, volume=0.35,
             loop=True),
        comp("Platform.ContactShadow", width=round(width * s * 1.6, 2), length=round(length * s * 1.25, 2),
             offset=[0, 0.03, round(shift * s, 3)], strength=0.62)], children=[
        obj("Model", scale=[round(s, 4)] * 3, children=[
            obj("Body", comps=[mesh({"model": glb, "mesh": "Body"}, *parked_body("red"))]), *wheels]),
        *lamps])


def ramp_part():
    # A ramp up to a deck 1.6 m high: 10 m long, 4 m wide.
    angle = math.degrees(math.atan2(1.6, 10))
    length = math.hypot(10, 1.6)
    return obj("Ramp", comment="A concrete ramp rising 1.6 m over 10 m along +z, with kerbs.", children=[
        obj("Slope", pos=[0, 0.8 - 0.15, 5], rot=[-angle, 0, 0], comps=[
            mesh({"box": [4, 0.3, length + 0.1]}, lit("#8b8d90")), box_collider([4, 0.3, length + 0.1])]),
        obj("KerbLeft", pos=[2.15, 1.0, 5], rot=[-angle, 0, 0], comps=[
            mesh({"box": [0.3, 0.5, length]}, lit("#c9c9c2")), box_collider([0.3, 0.5, length]), comp("CollisionItem")]),
        obj("KerbRight", pos=[-2.15, 1.0, 5], rot=[-angle, 0, 0], comps=[
            mesh({"box": [0.3, 0.5, length]}, lit("#c9c9c2")), box_collider([0.3, 0.5, length]), comp("CollisionItem")]),
    ])


def deck_part():
    return obj("Deck", comment="A raised parking deck, 1.6 m high, 10 m x 12 m, with a low wall around three sides.", children=[
        obj("Floor", pos=[0, 0.8 - 0.1, 0], comps=[mesh({"box": [10, 1.8, 12]}, lit("#7d8084")), box_collider([10, 1.8, 12])]),
        obj("WallBack", pos=[0, 1.9, 5.85], comps=[mesh({"box": [10, 0.8, 0.3]}, lit("#b9bab4")), box_collider([10, 0.8, 0.3]), comp("CollisionItem")]),
        obj("WallLeft", pos=[4.85, 1.9, 0], comps=[mesh({"box": [0.3, 0.8, 12]}, lit("#b9bab4")), box_collider([0.3, 0.8, 12]), comp("CollisionItem")]),
        obj("WallRight", pos=[-4.85, 1.9, 0], comps=[mesh({"box": [0.3, 0.8, 12]}, lit("#b9bab4")), box_collider([0.3, 0.8, 12]), comp("CollisionItem")]),
        # Beside the ramp the deck's front edge is a drop: a car that goes over it fails the level.
        *[obj(f"DropZone{side}", tag="DeathZone", pos=[x, 0, -7.5], comment="Below the deck's open front edge.",
              comps=[box_collider([2.6, 0.8, 3.0], center=[0, 0.4, 0], trigger=True)])
          for side, x in (("Left", 3.6), ("Right", -3.6))],
    ])


def start_marker():
    return obj("Start", comment="The car's start: its position and rotation are the spawn pose.")


def write(rel, value, check, changed):
    path = os.path.join(ROOT, rel)
    text = dump(clean(value)) + "\n"
    old = open(path).read() if os.path.exists(path) else None
    if old != text:
        changed.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)


# ---------------------------------------------------------------- windows
def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 40), pivot=None):
    f = {"anchorMin": list(amin), "anchorMax": list(amax or amin), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot: f["pivot"] = list(pivot)
    return comp("Platform.UI.RectTransform", **f)


FILL = dict(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0))


def image(color, sprite=None, raycast=False):
    f = {"color": color, "raycastTarget": raycast}
    if sprite: f["sprite"] = sprite
    return comp("Platform.UI.Image", **f)


def label(name, text, font, color="#ffffff", align="middleCenter", bold=True, **rt):
    return obj(name, comps=[rect(**(rt or FILL)), comp("Platform.UI.Text", text=text, fontSize=font, alignment=align,
                                                        bold=bold, color=color, raycastTarget=False)])


def button(name, caption, calls, color, pos, size=(230, 70), amin=(0.5, 0.5), font=28):
    return obj(name, comps=[rect(amin=amin, pos=pos, size=size), image(color, "rounded", raycast=True),
                            comp("Platform.UI.Button", highlightedColor="#f0f0f0", pressedColor="#c8c8c8", onClick=calls)],
               children=[label("Label", caption, font)])


def call(target, component, operation, arg=None):
    c = {"target": target, "component": component, "operation": operation}
    if arg is not None: c["arg"] = arg
    return c


def canvas(name, order, children, comps=(), active=None, comment=None):
    return obj(name, active=active, comment=comment, comps=[
        comp("Platform.UI.Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5, sortingOrder=order), *comps],
        children=children)


def star_row(name, lit_count, active):
    stars = []
    for i in range(3):
        on = i < lit_count
        stars.append(obj(f"Star{i + 1}", comps=[rect(pos=((i - 1) * 120, 10 if i == 1 else 0), size=(104, 104) if i == 1 else (90, 90)),
                                                 image("#ffffff" if on else "#ffffff40", "star_on" if on else "star_off")]))
    return obj(name, active=active, comps=[rect(**FILL)], children=stars)


def way_arrow(root):
    """The arrow at the screen's edge towards the goal while the goal is off screen, with the metres to it."""
    return obj("WayArrow", comment="Turned towards the goal at the edge of the screen while the goal is out of view.",
               comps=[rect(**FILL), comp("TorvikGame.Game.WayArrow", arrow=f"{root}/WayArrow/Arrow",
                                         distanceText=f"{root}/WayArrow/Arrow/Plate/Distance")],
               children=[obj("Arrow", comps=[rect(amin=(0, 0), size=(84, 84)), image("#ffffff", "way_arrow")], children=[
                   obj("Plate", comps=[rect(pos=(0, -62), size=(96, 32)), image("#10141ac8", "rounded")],
                       children=[label("Distance", "", 20, "#ffffff")])])])


def hud():
    chip = "#1d2430cc"
    return canvas("LevelHud", 5, comment="The career level's heads-up display: touches, the countdown on a level "
                  "with one, the leave button and the way to the bay.", comps=[comp("LevelStatusPopUp")], children=[
        obj("Touches", comps=[rect(amin=(0, 1), pos=(150, -130), size=(240, 64)), image(chip, "rounded")], children=[
            label("Caption", "TOUCHES", 18, "#9fb3c8", amin=(0, 0), amax=(0.6, 1), pos=(0, 0), size=(0, 0)),
            label("Count", "0", 34, "#ffffff", amin=(0.55, 0), amax=(0.8, 1), pos=(0, 0), size=(0, 0)),
            label("Limit", "/ 4", 22, "#9fb3c8", amin=(0.78, 0), amax=(1, 1), pos=(-6, 0), size=(0, 0))]),
        # Shown only on a level with a countdown: a level without one shows no clock at all.
        obj("Countdown", active=False, comps=[rect(amin=(0, 1), pos=(150, -202), size=(240, 48)), image("#8c1d1dff", "rounded")],
            children=[label("Caption", "TIME", 16, "#ffd2d2", amin=(0, 0), amax=(0.4, 1), pos=(0, 0), size=(0, 0)),
                      label("Time", "00:00", 30, "#ffffff", amin=(0.35, 0), amax=(1, 1), pos=(0, 0), size=(0, 0))]),
        add_pause(button("GarageButton", "< Garage", [call("LevelHud/GarageButton", "TorvikGame.Game.PauseButton", "ShowPopUp")],
                         "#2c3442d8", pos=(110, -60), size=(180, 64), amin=(0, 1), font=26)),
        # The parking assistant of the driving scene takes this button's clicks (and sets its caption).
        button("ShowMe", "SHOW ME", [], "#1d2430e0", pos=(150, -270), size=(240, 56), amin=(0, 1), font=20),
        add_pause(button("PauseButton", "II", [call("LevelHud/PauseButton", "TorvikGame.Game.PauseButton", "ShowPopUp")],
                         "#1d2430e0", pos=(-70, -50), size=(80, 64), amin=(1, 1), font=30)),
        way_arrow("LevelHud"),
    ])


def add_pause(b):
    b["components"].append(comp("TorvikGame.Game.PauseButton"))
    return b


def window_panel(title, title_color, children, height=470):
    return obj("Panel", comps=[rect(size=(640, height)), image("#1b2230f2", "rounded", raycast=True)], children=[
        obj("Header", comps=[rect(amin=(0, 1), amax=(1, 1), pos=(0, -48), size=(0, 96)), image(title_color, "rounded")],
            children=[label("Title", title, 42)]),
        *children])


def next_button():
    b = button("Next", "NEXT", [call("FinishWindow/Panel/Next", "NextLevelButton", "IncreaseLevelIndex"),
                                call("FinishWindow", "Success", "Retry")], "#2e9b5a", pos=(205, -175), size=(180, 70))
    b["components"].append(comp("NextLevelButton"))
    return b


def finish_window():
    stars = obj("Stars", comps=[rect(pos=(0, 90), size=(420, 120))], children=[
        star_row("None", 0, True), star_row("One", 1, False), star_row("Two", 2, False), star_row("Three", 3, False)])
    times = obj("Times", comps=[rect(pos=(0, -45), size=(560, 70))], children=[
        label("Current", "CurrentTime : 00:59", 26, "#e6edf5", amin=(0, 0.5), amax=(1, 1), pos=(0, 0), size=(0, 0)),
        label("Best", "Best Time : 00:59", 24, "#f2c94c", amin=(0, 0), amax=(1, 0.5), pos=(0, 0), size=(0, 0))])
    return canvas("FinishWindow", 30, active=False, comment="Shown when the car is parked: stars by touches, the "
                  "time and best time on levels with a countdown, and the way on.",
                  comps=[comp("FinishedLevelStatsPopUp"), comp("Success", LoadingTXT="FinishWindow/Panel/Loading"),
                         comp("TorvikGame.Ads.WindowOffBanner")],
                  children=[
        obj("Shade", comps=[rect(**FILL), image("#00000088", raycast=True)]),
        window_panel("PARKED!", "#2e9b5a", [
            stars, label("Earned", "", 30, "#8fe3a8", pos=(0, 8), size=(560, 40)), times,
            label("Loading", "", 22, "#9fb3c8", pos=(0, -100), size=(400, 30)),
            button("Garage", "GARAGE", [call("FinishWindow", "Success", "Exit")], "#3b4658", pos=(-205, -175), size=(180, 70)),
            button("Retry", "RETRY", [call("FinishWindow", "Success", "Retry")], "#3b4658", pos=(0, -175), size=(180, 70)),
            next_button(),
        ])])


def failed_window():
    def block(name, caption, value, y):
        return obj(name, comps=[rect(pos=(0, y), size=(480, 84)), image("#2a3344", "rounded")], children=[
            obj("Inner", comment="The row inside its frame: a failed row's frame turns red round it.",
                comps=[rect(amin=(0, 0), amax=(1, 1), size=(-8, -8)), image("#2a3344", "rounded")]),
            label("Caption", caption, 24, "#c7d3e0", align="middleLeft", amin=(0, 0), amax=(0.6, 1), pos=(24, 0), size=(-24, 0)),
            label("Count" if name == "Touches" else "Time", value, 34, "#ffffff", align="middleRight",
                  amin=(0.6, 0), amax=(1, 1), pos=(-24, 0), size=(-24, 0))])
    return canvas("FailedWindow", 30, active=False, comment="Shown when the level fails; the reason is marked in red.",
                  comps=[comp("FailedLevelStatsPopUp", _timeText="FailedWindow/Panel/Time/Time",
                              _timeRelatedText=["FailedWindow/Panel/Time/Caption"], _timeFrame="FailedWindow/Panel/Time",
                              _touchText="FailedWindow/Panel/Touches/Count",
                              _touchRelatedText=["FailedWindow/Panel/Touches/Caption"], _touchFrame="FailedWindow/Panel/Touches",
                              _reasonText="FailedWindow/Panel/Reason"),
                         comp("Success", LoadingTXT="FailedWindow/Panel/Loading"), comp("TorvikGame.Ads.WindowOffBanner")],
                  children=[
        obj("Shade", comps=[rect(**FILL), image("#00000088", raycast=True)]),
        window_panel("LEVEL FAILED", "#b3262b", [
            label("Reason", "", 30, "#ffd2d2", pos=(0, 110), size=(560, 44)),
            block("Touches", "Touches", "0", 40), block("Time", "Time left", "00:00", -55),
            label("Loading", "", 22, "#9fb3c8", pos=(0, -110), size=(400, 30)),
            button("Garage", "GARAGE", [call("FailedWindow", "Success", "Exit")], "#3b4658", pos=(-120, -175), size=(210, 70)),
            button("Retry", "TRY AGAIN", [call("FailedWindow", "Success", "Retry")], "#2e9b5a", pos=(120, -175), size=(210, 70)),
        ])])


def leave_window():
    return canvas("LeaveLevelWindow", 40, comment="Asks before leaving the level: shown by the pause window's "
                  "leave button, hidden by its own cancel button.",
                  comps=[comp("TorvikGame.Game.LeaveLevelPopup"), comp("TorvikGame.Game.LeaveCancelButton")],
                  children=[
        obj("Shade", comps=[rect(**FILL), image("#00000088", raycast=True)]),
        window_panel("LEAVE LEVEL?", "#3b4658", [
            label("Question", "Your progress in this level will be lost.", 26, "#e6edf5", pos=(0, 20), size=(560, 80)),
            button("Stay", "STAY", [call("LeaveLevelWindow", "TorvikGame.Game.LeaveCancelButton", "HidePopUp")], "#2e9b5a",
                   pos=(-120, -80), size=(210, 70)),
            button("Leave", "LEAVE", [call("/Events", "SceneEvents", "SendLoadGarage"),
                                      # the drive's time runs again for the way to the garage
                                      call("LeaveLevelWindow", "TorvikGame.Game.LeaveCancelButton", "HidePopUp")],
                   "#b3262b", pos=(120, -80), size=(210, 70)),
        ], height=300)])


def coin_counter():
    return canvas("CoinCounter", 5, comment="The free drive's coin counter (its icon bounces on every coin), its "
                  "clock and the way to the nearer of the next checkpoint and the nearest coin.", children=[
        obj("Chip", comps=[rect(amin=(1, 1), pos=(-150, -50), size=(220, 64)), image("#1d2430cc", "rounded"),
                           comp("CounterCityCoin", ScoreCoinCityText="CoinCounter/Chip/Count", AllCoins=50)],
            children=[
                obj("CoinIconAnim", comps=[rect(amin=(0, 0.5), pos=(40, 0), size=(44, 44)), image("#f2c94c", "circle"),
                                           comp("Platform.AudioSource", clip="coin", playOnAwake=False, volume=0.5), comp("UiPulse"),
                                           comp("Platform.Animator", clips=[{"name": "CoinAnimation", "length": 0.4, "tracks": [
                                               {"target": ".", "property": "scale", "keys": [[0, 1], [0.15, 1.5], [0.4, 1]]}]}])]),
                label("Count", "0/50", 30, "#ffe58a", amin=(0.3, 0), amax=(1, 1), pos=(0, 0), size=(0, 0))]),
        # How long this drive has gone on, under the way back to the garage.
        obj("Clock", comps=[rect(amin=(0, 1), pos=(150, -130), size=(240, 48)), image("#1d2430cc", "rounded"),
                            comp("Timer", timerLabel="CoinCounter/Clock/Time")],
            children=[label("Time", "00 : 00 : 00", 22, "#e6edf5")]),
        way_arrow("CoinCounter")])


WINDOWS = {"LevelHud": None, "FinishWindow": None, "FailedWindow": None, "LeaveLevelWindow": None, "CoinCounter": None}


def windows():
    h = hud()
    return {"LevelHud": h, "FinishWindow": finish_window(), "FailedWindow": failed_window(),
            "LeaveLevelWindow": leave_window(), "CoinCounter": coin_counter()}


# ---------------------------------------------------------------- levels
def bay(pos, rot=0, minutes=None, seconds=59, name="Bay", y=0):
    ov = None
    if minutes is not None:
        ov = {"Manager": {"ParkingManager": {"timeLimit": True, "minutes": minutes, "seconds": seconds}}}
    return inst("Prefabs/Levels/Parts/Bay", name, pos=[pos[0], y, pos[1]], rot=[0, rot, 0], overrides=ov)


def angled_row(c, rot, colours, wall_name="Back", minutes=None, seconds=59):
    """A bay at c turned by rot degrees, a parked car on each side of it and a wall at its head."""
    a = math.radians(rot)
    right = (math.cos(a), -math.sin(a))
    fwd = (math.sin(a), math.cos(a))
    d = 3.6
    out = [bay(c, rot=rot, minutes=minutes, seconds=seconds)]
    for name, sign, colour in (("Left", -1, colours[0]), ("Right", 1, colours[1])):
        out.append(parked(name, c[0] + sign * d * right[0], c[1] + sign * d * right[1], rot, colour))
    out.append(wall(wall_name, c[0] + 4.2 * fwd[0], c[1] + 4.2 * fwd[1], rot, 12))
    return out


def cone(name, x, z):
    return inst("Prefabs/Levels/Parts/Cone", name, pos=[x, 0, z])


def barrier(name, x, z, rot=0):
    return inst("Prefabs/Levels/Parts/Barrier", name, pos=[x, 0, z], rot=[0, rot, 0])


def wall(name, x, z, rot=0, length=4):
    o = inst("Prefabs/Levels/Parts/Wall", name, pos=[x, 0, z], rot=[0, rot, 0])
    if length != 4: o["scale"] = [length / 4, 1, 1]
    return o


def parked(name, x, z, rot=0, colour="red"):
    """A parked car in the given paint, of a model picked by its name and place (the same every run)."""
    model = random.Random(f"{name} {x} {z}").randrange(len(CAR_MODELS))
    ov = None
    if colour != "red":
        ov = {"Model/Body": {"MeshRenderer": {"materials": parked_body(colour)}}}
    template = "Prefabs/Levels/Parts/ParkedCar" + (str(model) if model else "")
    return inst(template, name, pos=[x, 0, z], rot=[0, rot, 0], overrides=ov)


def lane(prefix, x_half, z0, z1, step=4, shift=0):
    """Walls on both sides of a lane from z0 to z1, its middle shift to the side."""
    out = []
    n = 0
    z = z0 + step / 2
    while z < z1:
        out.append(wall(f"{prefix}L{n}", x_half + shift, z, 90))
        out.append(wall(f"{prefix}R{n}", -x_half + shift, z, 90))
        n += 1
        z += step
    return out


def trailer(name, x, z, rot=0):
    return inst("Prefabs/Levels/Parts/Trailer", name, pos=[x, 0, z], rot=[0, rot, 0])


def ramp(name, x, z):
    return inst("Prefabs/Levels/Parts/Ramp", name, pos=[x, 0, z])


def deck(name, x, z):
    return inst("Prefabs/Levels/Parts/Deck", name, pos=[x, 0, z])


def long_bay(pos, minutes=None, seconds=59):
    ov = None
    if minutes is not None:
        ov = {"Manager": {"ParkingManager": {"timeLimit": True, "minutes": minutes, "seconds": seconds}}}
    return inst("Prefabs/Levels/Parts/LongBay", "Bay", pos=[pos[0], 0, pos[1]], overrides=ov)


def level_object(number, level):
    start = start_marker()
    if "start" in level: start["position"] = level["start"]
    children = [start] + level["parts"]
    return obj(f"Level{number:02}", comment=level["title"], children=children)


PART_KINDS = {"bay": bay, "long_bay": long_bay, "cone": cone, "barrier": barrier, "wall": wall, "parked": parked,
              "lane": lane, "angled_row": angled_row, "trailer": trailer, "ramp": ramp, "deck": deck}


def read_levels():
    """The rows of the level table, each with its parts built."""
    table_fault = layout.table_fault
    levels = []
    for i, row in enumerate(layout.level_rows(), start=1):
        where = "level %d" % i
        for key in ("title", "place", "parts"):
            if key not in row:
                table_fault(where, "has no \"%s\"" % key)
        level = {"title": row["title"], "place": layout.level_place(row["place"], where), "parts": []}
        if "start" in row:
            level["start"] = row["start"]
        for k, entry in enumerate(row["parts"], start=1):
            if not isinstance(entry, list) or not entry or entry[0] not in PART_KINDS:
                table_fault("%s part %d" % (where, k), "a part is [kind, ...] of the kinds %s" % ", ".join(PART_KINDS))
            args, kwargs = entry[1:], {}
            if args and isinstance(args[-1], dict):
                args, kwargs = args[:-1], args[-1]
            try:
                made = PART_KINDS[entry[0]](*args, **kwargs)
            except (TypeError, ValueError, IndexError, KeyError) as e:
                table_fault("%s part %d (%s)" % (where, k, entry[0]), str(e))
            level["parts"] += made if isinstance(made, list) else [made]
        levels.append(level)
    return levels


LEVELS = read_levels()


def level_roots():
    """The driving scene's level roots: each level in the right-hand lane of its street, hidden until chosen."""
    kids = []
    for i, level in enumerate(LEVELS, start=1):
        p = level["place"]
        lane_offset = -1.9  # the right-hand lane of the street, seen along the level
        lx = p["x"] + lane_offset * math.cos(math.radians(p["heading"]))
        lz = p["z"] - lane_offset * math.sin(math.radians(p["heading"]))
        kids.append({"name": f"Level{i:02}", "template": f"Prefabs/Levels/Level{i:02}", "active": False,
                     "position": r([lx, 0, lz]), "rotation": [0, p["heading"], 0]})
    return {"name": "Levels", "comment": "The career levels; the saved level is shown, its start is the car's.",
            "components": [{"type": "TorvikGame.Game.LevelsSetup", "fields": {"_instantiateCarScript": "/CarSpawner"}}],
            "children": kids}


def levels_window():
    """The garage's level list: a tile a level, in rows of five (more when there are more than ten)."""
    n = len(LEVELS)
    cols = max(5, math.ceil(n / 2))
    rows = math.ceil(n / cols)
    pitch_x, pitch_y = 176, 196
    grid_w, grid_h = cols * pitch_x + 20, rows * pitch_y + 28
    white = "#ffffff"
    tiles = []
    for i in range(n):
        level, col, row = i + 1, i % cols, i // cols
        name = f"Level{level}"
        path = "Levels/Panel/Grid/" + name
        x = (col - (cols - 1) / 2) * pitch_x
        y = ((rows - 1) / 2 - row) * pitch_y - 6
        stars = [obj(f"Star{k + 1}", comps=[rect(amin=(0.5, 0), pos=((k - 1) * 40, 42 if k == 1 else 34), size=(38, 38)),
                                            image(white, "star_off")]) for k in range(3)]
        tiles.append(obj(name, comps=[
            rect(pos=(x, y), size=(156, 172)), image(white, "level_tile", raycast=True),
            comp("Platform.UI.Button", highlightedColor="#f0f0f0", pressedColor="#c8c8c8", onClick=[]),
            comp("TorvikGame.Menu.LevelsWindow.LevelGUI",
                 _levelGUIData={"defaultForeground": "level_tile", "lockedForeground": "level_tile_locked",
                                "activeStar": "star_on", "disabledStar": "star_off"},
                 _foreground=path, _levelText=path + "/Number", _stars=[f"{path}/Stars/Star{k}" for k in (1, 2, 3)],
                 _replay=path + "/Replay", level=level, state="InProgress")], children=[
            obj("Number", comps=[rect(amin=(0, 1), amax=(1, 1), pos=(0, -64), size=(0, 80)),
                                 comp("Platform.UI.Text", text=str(level), fontSize=64, alignment="middleCenter",
                                      color=white, raycastTarget=False, bold=True)]),
            obj("Stars", comps=[rect(**FILL)], children=stars),
            # Watches the level's kept best drive; the tile hides it when there is none.
            button("Replay", "REPLAY", [], "#2e9b5a", pos=(0, -6), size=(112, 34), amin=(0.5, 0), font=18)]))
    close = obj("Close", comps=[
        rect(amin=(1, 1), pos=(-38, -38), size=(56, 56)), image("#3a4253", "circle", raycast=True),
        comp("Platform.UI.Button", highlightedColor="#f0f0f0", pressedColor="#c8c8c8", onClick=[
            call("/Events", "TorvikGame.Menu.MenuUIEvents", "SendCancelLevelsWindowButtonClicked")])],
        children=[label("Label", "X", 28)])
    panel_image = image("#252b38", "rounded", raycast=True)
    panel_image["fields"]["cornerRadius"] = 26
    return obj("Levels", comment="The garage's level list, a tile a level of assets/levels.json.", comps=[
        rect(**FILL), comp("TorvikGame.Menu.LevelsWindow.LevelsWindow",
                           _levels=[f"Levels/Panel/Grid/Level{i + 1}" for i in range(n)])], children=[
        obj("Dim", comps=[rect(**FILL), image("#05070bb8", raycast=True)]),
        obj("Panel", comps=[rect(size=(grid_w + 80, grid_h + 120)), panel_image], children=[
            obj("Title", comps=[rect(amin=(0, 1), amax=(1, 1), pos=(0, -46), size=(0, 56)),
                                comp("Platform.UI.Text", text="CAREER", fontSize=40, alignment="middleCenter",
                                     color=white, raycastTarget=False, bold=True)]),
            obj("Grid", comps=[rect(pos=(0, -30), size=(grid_w, grid_h))], children=tiles),
            close])])


def free_drive():
    """The free drive's extras: fifty coins down the streets, a chain of checkpoints, a trailer with its camera volume."""
    coins = []
    n = 0
    for road in range(5):
        for k in range(10):
            along = -96 + k * 21 + (road % 2) * 7
            if road < 3:
                x, z = along, STREETS[1 + road] + LANE
            else:
                x, z = STREETS[1 + 2 * (road - 3)] + LANE, along
            coins.append({"name": f"Coin{n:02}", "template": "Prefabs/City/Coin", "position": [x, 1.1, z],
                          "overrides": {".": {"DestroyCoin": {"MoneyIndex": n}}}})
            n += 1
    mid, east = PITCH / 2, STREETS[3]
    points = [(LANE, mid), (mid, east + LANE), (east + LANE, mid), (east + LANE, -mid), (LANE, -east + LANE)]
    for what, x, z in [(c["name"], c["position"][0], c["position"][2]) for c in coins] + \
            [("Checkpoint%d" % i, x, z) for i, (x, z) in enumerate(points)]:
        if not layout.on_street(x, z, margin=1.0):
            raise SystemExit("gen-levels.py: %s at (%g, %g) is not on a street" % (what, x, z))
    checkpoints = [{"name": f"Checkpoint{i}", "template": "Prefabs/City/Checkpoint", "position": [x, 0, z],
                    "overrides": {".": {"CheckpointTrigger": {"manager": "FreeDrive/Checkpoints"}}}}
                   for i, (x, z) in enumerate(points)]
    # A few loose cones in the other lane of the first street, ahead of the start, to knock over
    # (clear of the start lane, so a drive straight ahead meets none).
    x0, z0 = layout.FREE_START[:2]
    cones = [inst("Prefabs/Levels/Parts/StreetCone", f"StreetCone{i}", pos=[x0 + dx, 0, z0 + dz])
             for i, (dx, dz) in enumerate(((-3.5, 14.0), (-4.6, 15.5), (-2.7, 17.0), (-3.8, 19.0)))]
    # Past the last checkpoint the route ends where it began: a finish line that shows the route's window.
    finish = obj("Finish", pos=[x0, 0, z0 + 8], comment="The end of the checkpoint route, back at the start.",
                 comps=[box_collider([7, 3, 2], center=[0, 1.5, 0], trigger=True),
                        comp("TorvikGame.Game.Finish", _finishWindow="FreeDrive/RouteWindow")], children=[
        obj("Line", comps=[mesh([{"box": [0.3, 3.2, 0.3], "offset": [-3.4, 1.6, 0]}, {"box": [0.3, 3.2, 0.3], "offset": [3.4, 1.6, 0]},
                                 {"box": [7.1, 0.5, 0.3], "offset": [0, 3.2, 0]}], lit("#f4f4f4", emission="#5a5a5a"))])])
    route_window = canvas("RouteWindow", 30, active=False, comment="Shown at the end of the checkpoint route.",
                          comps=[comp("TorvikGame.Ads.WindowOffBanner")], children=[
        obj("Shade", comps=[rect(**FILL), image("#00000088", raycast=True)]),
        window_panel("ROUTE COMPLETE", "#2e9b5a", [
            label("Note", "Every checkpoint passed.", 26, "#e6edf5", pos=(0, 20), size=(560, 60)),
            button("Garage", "GARAGE", [call("/Events", "SceneEvents", "SendLoadGarage")], "#3b4658", pos=(0, -80),
                   size=(230, 70))], height=300)])
    return obj("FreeDrive", comment="Coins, checkpoints, loose cones and a trailer of the free drive.", children=[
        obj("StreetCones", children=cones),
        obj("Coins", children=coins),
        obj("Checkpoints", comps=[comp("CheckpointManager", checkpoints=[f"FreeDrive/Checkpoints/Checkpoint{i}" for i in range(len(points))]
                                       + ["FreeDrive/Checkpoints/Finish"])],
            children=checkpoints + [finish]),
        route_window,
        inst("Prefabs/Levels/Parts/Trailer", "Trailer", pos=[-mid, 0, LANE], rot=[0, 90, 0]),
        obj("TrailerVolume", pos=[-mid, 0, 0], comment="Inside, the camera manager shows the trailer camera.",
            comps=[box_collider([30, 6, 12], center=[0, 3, 0], trigger=True),
                   comp("TrailerCamera", cameraIndex=1, helpArrow="FreeDrive/TrailerArrow")]),
        obj("TrailerArrow", pos=[-mid, 3.2, LANE], comment="Marks the trailer until the car first comes near it.",
            comps=[mesh([{"cone": [0.45, 0.9], "rotation": [180, 0, 0]}], lit("#ffcf40", emission="#7a5a00")),
                   comp("ArrowPointer")]),
    ])


def main():
    check = "--check" in sys.argv
    changed = []
    parts = {"Bay": bay_part(), "LongBay": long_bay_part(), "Trailer": trailer_part(), "Cone": cone_part(),
             "StreetCone": street_cone_part(), "Barrier": barrier_part(), "Wall": wall_part(),
             "ParkedCar": parked_car_part(), "Ramp": ramp_part(), "Deck": deck_part()}
    for k in range(1, len(CAR_MODELS)):
        parts[f"ParkedCar{k}"] = parked_car_part(k)
    for name, part in parts.items():
        write(f"Prefabs/Levels/Parts/{name}.json", part, check, changed)
    write("Prefabs/City/Coin.json", coin_part(), check, changed)
    write("Prefabs/City/Checkpoint.json", checkpoint_part(), check, changed)
    write("Prefabs/City/FreeDrive.json", free_drive(), check, changed)
    for i, level in enumerate(LEVELS, start=1):
        write(f"Prefabs/Levels/Level{i:02}.json", level_object(i, level), check, changed)
    # A level file past the end of the table is a level no longer there.
    for name in sorted(os.listdir(os.path.join(ROOT, "Prefabs", "Levels"))):
        if name.startswith("Level") and name.endswith(".json") and name[5:-5].isdigit() and int(name[5:-5]) > len(LEVELS):
            changed.append("Prefabs/Levels/" + name)
            if not check:
                os.remove(os.path.join(ROOT, "Prefabs", "Levels", name))
    write("Prefabs/CityScene/Levels.json", level_roots(), check, changed)
    write("Prefabs/UI/LevelsWindow.json", levels_window(), check, changed)
    for name, window in windows().items():
        write(f"Prefabs/UI/{name}.json", window, check, changed)
    if check and changed:
        print("out of date: " + ", ".join("assets/" + c for c in changed))
        return 1
    for c in changed:
        print("wrote assets/" + c)
    return 0


if __name__ == "__main__":
    sys.exit(main())
