"""Facts that several asset generators share: where the streets of the town run,
how big a parking bay is, the size of every car model, and where the generated
files go. Every generator imports this module instead of keeping its own copy.

Lengths are metres. The town's streets run along x and z on a square grid of
blocks; x and z = 0 is the middle street.
"""
import os

# Where the generators write: the repository (its assets/ and packaging/), or
# another tree laid out the same way, named by $TORVIK_GEN_ROOT (scripts/gen-assets --root).
REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.abspath(os.environ.get("TORVIK_GEN_ROOT") or REPO)
ASSETS = os.path.join(ROOT, "assets")

# ------------------------------------------------------------------ the street grid
BLOCK = 46.0    # a block, pavement included
STREET = 14.0   # kerb to kerb
PITCH = BLOCK + STREET
N = 4           # blocks along each axis
KERB = 0.12     # height of the kerb and pavement above the road
HALF = (N * BLOCK + (N + 1) * STREET) / 2  # from the middle to the outer kerb line
STREETS = [-HALF + STREET / 2 + i * PITCH for i in range(N + 1)]  # street centre lines (both axes)
BLOCKS = [-HALF + STREET + BLOCK / 2 + i * PITCH for i in range(N)]  # block centres (both axes)
LANE = 1.75     # from a street's centre line to the middle of its right-hand lane

# The free drive's start: the right-hand lane of the westmost street, facing +z.
FREE_START = (STREETS[0] + LANE, STREETS[2] - 20, 0)


def on_street(x, z, margin=0.0):
    """Whether the point (x, z) is on a street's road surface (not on a block's pavement),
    at least margin from any kerb."""
    def on(v):
        return any(abs(v - s) <= STREET / 2 - margin for s in STREETS)
    inside = abs(x) <= HALF - margin and abs(z) <= HALF - margin
    return inside and (on(x) or on(z))


# ------------------------------------------------------------------ parking bays
# The bay fits the largest car of the garage (the van) with room to spare.
BAY_W, BAY_L = 2.9, 6.2
LONG_BAY_L = 11.6  # a car with its trailer
END_ZONE = 2.0     # depth of the front and back zones at each end of a bay

# ------------------------------------------------------------------ car models
# The drivable cars (scripts/gen-cars.py) and the town's parked cars share these
# models: overall length, width and height, wheelbase, how far the axles sit
# ahead of the middle (wheel_shift), wheel radius and tyre width.
CAR_SIZES = {
    "hatchback": dict(length=3.95, width=1.74, height=1.47, wheelbase=2.48, wheel_shift=0.02, wheel_radius=0.30,
                      tyre_width=0.19),
    "saloon": dict(length=4.62, width=1.80, height=1.45, wheelbase=2.76, wheel_shift=0.05, wheel_radius=0.32,
                   tyre_width=0.21),
    "estate": dict(length=4.72, width=1.81, height=1.50, wheelbase=2.78, wheel_shift=0.02, wheel_radius=0.32,
                   tyre_width=0.21),
    "suv": dict(length=4.55, width=1.88, height=1.72, wheelbase=2.68, wheel_shift=0.02, wheel_radius=0.37,
                tyre_width=0.24),
    "van": dict(length=4.95, width=1.95, height=2.05, wheelbase=3.05, wheel_shift=0.12, wheel_radius=0.34,
                tyre_width=0.22),
    "sports": dict(length=4.35, width=1.90, height=1.22, wheelbase=2.58, wheel_shift=-0.08, wheel_radius=0.33,
                   tyre_width=0.25),
}
CAR_KEYS = list(CAR_SIZES)  # garage order

assert max(c["width"] for c in CAR_SIZES.values()) < BAY_W - 0.5, "the bay is narrower than a car"
assert max(c["length"] for c in CAR_SIZES.values()) < BAY_L - 1.0, "the bay is shorter than a car"


# ------------------------------------------------------------------ writing
class Outputs:
    """Collects a generator's files; writes the changed ones, or with check only names them."""

    def __init__(self, check):
        self.check = check
        self.stale = []

    def put(self, path, data):
        if isinstance(data, str):
            data = data.encode()
        old = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                old = f.read()
        if old == data:
            return
        self.stale.append(path)
        if not self.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)

    def finish(self, generator):
        """Prints what is out of date (check) or written; the exit status of a generator."""
        names = ", ".join(os.path.relpath(p, ROOT) for p in self.stale)
        if self.check:
            if self.stale:
                print("%s: out of date: %s" % (generator, names))
                return 1
            return 0
        if self.stale:
            print("%s: wrote %s" % (generator, names))
        return 0


# ------------------------------------------------------------------ the level table
LEVEL_TABLE = os.path.join(ASSETS, "levels.json")


def table_fault(where, reason):
    raise SystemExit("assets/levels.json: %s: %s" % (where, reason))


def level_rows():
    """The rows of the career's level table (kept by hand), in play order."""
    import json
    try:
        with open(LEVEL_TABLE) as f:
            rows = json.load(f)["levels"]
    except (OSError, ValueError, KeyError, TypeError) as e:
        table_fault("the table", "cannot be read (%s)" % e)
    if not isinstance(rows, list) or not rows or not all(isinstance(r, dict) for r in rows):
        table_fault("levels", "a list of at least one level, each an object")
    return rows


def level_place(p, where):
    """A level's origin in the town (x, z, heading) and the street it stands on, as
    (the way the street runs, its number)."""
    def coordinate(axis):
        c = p.get(axis) if isinstance(p, dict) else None
        if isinstance(c, list) and len(c) == 2 and c[0] == "street" and c[1] in range(len(STREETS)):
            return STREETS[c[1]], c[1]
        if isinstance(c, list) and len(c) == 3 and c[0] == "block" and c[1] in range(len(BLOCKS)) \
                and isinstance(c[2], (int, float)):
            return BLOCKS[c[1]] + c[2], None
        table_fault(where + " place " + axis, "[\"street\", 0..%d] or [\"block\", 0..%d, metres]"
                    % (len(STREETS) - 1, len(BLOCKS) - 1))
    (x, sx), (z, sz) = coordinate("x"), coordinate("z")
    if (sx is None) == (sz is None):
        table_fault(where + " place", "one of x and z is a street, the other a block")
    return {"x": x, "z": z, "heading": p.get("heading", 0), "street": ("z", sx) if sx is not None else ("x", sz)}
