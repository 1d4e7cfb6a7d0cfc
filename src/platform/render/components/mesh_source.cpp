/*
 * Turns the scene-data form of a mesh into MeshData. A model object is loaded from its file; other
 * data is read as one primitive or a list, shaded, moved into place and grouped by material slot
 * into submeshes. Data with a round shape is composed again at coarser levels, which hang off the
 * full mesh as its lods. Composed meshes are cached by the text of their data, and the cache does
 * not keep them alive.
 */
#include "platform/render/components/mesh_source.h"

#include <algorithm>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/data/data_node.h"
#include "platform/data/field_traits.h"
#include "platform/data/resources.h"
#include "platform/engine/math.h"
#include "platform/render/model.h"

namespace Platform {
namespace {

// Round shapes at each level of detail: segments round, rings of a sphere, and
// the share of the screen's height below which the level is drawn.
struct Detail {
    int segments, rings;
    float screenSize;
};
constexpr int kSegments = 20;
// Row 0 is the full shape and the base the other rows are measured against, so its counts match
// the defaults in ReadPrimitive: 20 segments and 14 rings. Another row adds another level, as
// FromData loops over the whole table.
constexpr Detail kDetail[] = {{20, 14, 0}, {10, 7, 0.12f}, {6, 4, 0.04f}};

float Positive(const DataNode& n) {
    const float v = n.AsFloat();
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(v > 0)) n.Fail("a size is a positive number");
    return v;
}

void ReadSizes(const DataNode& n, float* out, std::size_t count) {
    if (!n.IsArray() || n.Size() != count) n.Fail("needs " + std::to_string(count) + " positive numbers");
    for (std::size_t i = 0; i < count; ++i) out[i] = Positive(n.At(i));
}

// "shade": [FROM, TO] or [FROM, TO, AXIS]: ambient occlusion baked into the vertex colours, a grey
// going from FROM at the primitive's low end to TO at its high end along AXIS ("x", "y" or "z" of
// the primitive before its offset and rotation; "y" when left out): a building's foot, a kerb's
// face, the road beside the kerb.
void ApplyShade(const DataNode& n, MeshData& data) {
    if (!n.IsArray() || (n.Size() != 2 && n.Size() != 3)) n.Fail("a shade is [from, to] or [from, to, \"x\"|\"y\"|\"z\"]");
    float grey[2];
    for (std::size_t i = 0; i < 2; ++i) {
        grey[i] = n.At(i).AsFloat();
        if (!(grey[i] >= 0 && grey[i] <= 1)) n.At(i).Fail("a shade's grey is 0..1");
    }
    int axis = 1;
    if (n.Size() == 3) {
        const std::string name = n.At(2).AsString();
        if (name == "x") axis = 0;
        else if (name == "z") axis = 2;
        else if (name != "y") n.At(2).Fail("a shade runs along \"x\", \"y\" or \"z\"");
    }
    // Measured on the primitive alone, before ReadPrimitive moves it, so the shade turns with the
    // shape.
    const Bounds b = data.ComputeBounds();
    const float lo = b.min[axis], span = b.max[axis] - b.min[axis];
    data.colors.resize(data.positions.size());
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
        // A shape with no extent along the axis takes TO all over. Otherwise, with [0.4, 1], a
        // vertex a quarter of the way up gets 0.4 + 0.6 * 0.25 = 0.55.
        const float t = span > 0 ? (data.positions[i][axis] - lo) / span : 1.0f;
        const float g = grey[0] + (grey[1] - grey[0]) * t;
        data.colors[i] = glm::vec4(g, g, g, 0.0f);  // baked: no darkening towards the street on top
    }
}

// One shape already shaded and placed, with the material slot that decides which submesh it joins.
struct Primitive {
    MeshData data;
    int slot = 0;
};

// Reads one primitive at the given level of detail. The round flag is only ever set to true, never
// cleared, so one flag passed along a whole list tells whether any of its shapes is round.
Primitive ReadPrimitive(const DataNode& n, int level = 0, bool* round = nullptr) {
    const Detail& d = kDetail[level];
    if (!n.IsObject()) n.Fail("a mesh primitive is an object such as {\"box\": [1, 1, 1]}");
    Primitive p;
    int kinds = 0;
    int segments = kSegments;
    if (auto seg = n.Member("segments"); seg.Exists()) {
        segments = seg.AsInt();
        if (segments < 6 || segments > 256) seg.Fail("segments round a cylinder, cone or sphere are 6..256");
    }
    // A coarser level takes its share of the segments and rings, never fewer than a hexagon.
    const int fullRings = std::max(14, segments * 7 / 10);
    // Integer arithmetic, rounding down. With 64 segments the full sphere has 44 rings; level 1
    // gets 32 and 22, level 2 gets 19 and 12. With the minimum of 6 segments, the lower bounds of
    // 6 and 4 take over.
    const int segs = level == 0 ? segments : std::max(6, segments * d.segments / kDetail[0].segments);
    const int rings = level == 0 ? fullRings : std::max(4, fullRings * d.rings / kDetail[0].rings);
    for (const auto& key : n.Keys()) {
        const DataNode v = n.Member(key);
        if (key == "box") {
            glm::vec3 s;
            ReadSizes(v, &s.x, 3);
            p.data = MeshData::Box(s);
        } else if (key == "cylinder" || key == "cone") {
            float s[2];
            ReadSizes(v, s, 2);
            p.data = key == "cylinder" ? MeshData::Cylinder(s[0], s[1], segs) : MeshData::Cone(s[0], s[1], segs);
            if (round) *round = true;
        } else if (key == "sphere") {
            p.data = MeshData::Sphere(Positive(v), segs, rings);
            if (round) *round = true;
        } else if (key == "plane") {
            float s[2];
            ReadSizes(v, s, 2);
            p.data = MeshData::Plane(s[0], s[1], 1);
        } else if (key == "offset" || key == "rotation" || key == "segments" || key == "shade") {
            // These keys modify the shape and are read outside this loop, so they must not reach
            // the count of shapes below. A new modifier key belongs in this list too.
            continue;
        } else if (key == "material") {
            p.slot = v.AsInt();
            if (p.slot < 0 || p.slot > 15) v.Fail("a material slot is 0..15");
            continue;
        } else {
            v.Fail("unknown key '" + key + "' of a mesh primitive (box, cylinder, sphere, plane, cone, offset, rotation, material, segments, shade)");
        }
        // Only shape keys get here. A box and a sphere in one object make 2, an object with just
        // an offset makes 0, and both are refused.
        ++kinds;
    }
    if (kinds != 1) n.Fail("a mesh primitive names exactly one of box, cylinder, sphere, plane, cone");
    // Has to come before the transform, because the axis and the low and high ends are those of
    // the untouched shape.
    if (auto shade = n.Member("shade"); shade.Exists()) ApplyShade(shade, p.data);
    glm::mat4 m(1.0f);
    if (auto o = n.Member("offset"); o.Exists()) {
        glm::vec3 off;
        ReadFloats(o, &off.x, 3, 3);
        m = glm::translate(m, off);
    }
    if (auto r = n.Member("rotation"); r.Exists()) {
        glm::vec3 e;
        ReadFloats(r, &e.x, 3, 3);
        // Multiplied on the right, so vertices are rotated about the primitive's own origin first
        // and then moved by the offset.
        m = m * glm::mat4_cast(QuatFromEuler(e));
    }
    if (m != glm::mat4(1.0f)) p.data.Transform(m);
    return p;
}

// {"model": "models/car.glb", "mesh": "Body"}: the file's mesh as it stands, its
// primitives as submeshes; "offset" and "rotation" move it.
std::shared_ptr<const MeshData> ReadModel(const DataNode& n) {
    for (const auto& key : n.Keys())
        if (key != "model" && key != "mesh" && key != "offset" && key != "rotation")
            n.Member(key).Fail("unknown key '" + key + "' of a model mesh (model, mesh, offset, rotation)");
    const DataNode file = n.Member("model");
    if (file.AsString().empty()) file.Fail("a model names its file under the asset folder");
    const DataNode name = n.Member("mesh");
    if (!name.Exists()) n.Fail("a model mesh names the mesh of the file to draw (\"mesh\": \"Body\")");
    std::shared_ptr<const MeshData> data;
    // A loading error is reported again as a data error on the "model" node, so the message points
    // at the place in the scene data.
    try {
        data = Model::LoadMesh(Resources::Root() + "/" + file.AsString(), name.AsString());
    } catch (const ModelError& e) {
        file.Fail(e.what());
    }
    glm::mat4 m(1.0f);
    if (auto o = n.Member("offset"); o.Exists()) {
        glm::vec3 off;
        ReadFloats(o, &off.x, 3, 3);
        m = glm::translate(m, off);
    }
    if (auto r = n.Member("rotation"); r.Exists()) {
        glm::vec3 e;
        ReadFloats(r, &e.x, 3, 3);
        m = m * glm::mat4_cast(QuatFromEuler(e));
    }
    // An unmoved model is handed out as loaded. The loaded mesh is const, so a moved one is
    // transformed in a copy.
    if (m == glm::mat4(1.0f)) return data;
    auto moved = std::make_shared<MeshData>(*data);
    moved->Transform(m);
    return moved;
}

}  // namespace

MeshSource MeshSource::FromData(const DataNode& node) {
    MeshSource out;
    if (node.IsNull()) return out;
    if (node.IsObject() && node.Has("model")) {
        out.data = ReadModel(node);
        return out;
    }
    static std::map<std::string, std::weak_ptr<const MeshData>> cache;
    // The dumped text is the key, so a difference in any value gives a separate mesh. An entry
    // whose mesh has been released fails to lock, and the mesh is built again and the entry
    // replaced at the end.
    const std::string key = node.Dump();
    if (auto it = cache.find(key); it != cache.end())
        if (auto shared = it->second.lock()) {
            out.data = shared;
            return out;
        }
    bool round = false;
    // Builds the whole mesh at one level, flat shapes included, so each level stands on its own
    // and has the same submeshes in the same order.
    auto compose = [&](int level) {
        std::vector<Primitive> parts;
        if (node.IsArray()) {
            if (node.Size() == 0) node.Fail("a composed mesh lists at least one primitive");
            for (std::size_t i = 0; i < node.Size(); ++i) parts.push_back(ReadPrimitive(node.At(i), level, &round));
        } else {
            parts.push_back(ReadPrimitive(node, level, &round));
        }
        int slots = 0;
        for (const auto& p : parts) slots = std::max(slots, p.slot + 1);
        auto data = std::make_shared<MeshData>();
        for (int s = 0; s < slots; ++s) {
            MeshData group;
            for (const auto& p : parts)
                if (p.slot == s) group.Append(p.data);
            // Slot numbers have to run from 0 without gaps, since a submesh's position is its
            // slot: materials 0 and 2 without a 1 fail here.
            if (group.indices.empty()) node.Fail("material slot " + std::to_string(s) + " has no primitive");
            data->Append(group, glm::mat4(1.0f), s > 0);
        }
        return data;
    };
    // Level 0 runs first because reading its primitives is what sets the round flag tested next.
    auto data = compose(0);
    // Round shapes get coarser levels for when they are small on screen (a tree down the street).
    if (round)
        for (int level = 1; level < static_cast<int>(std::size(kDetail)); ++level)
            data->lods.push_back({compose(level), kDetail[level].screenSize});
    out.data = data;
    // Stored only once the levels are complete, so data that fails leaves no new entry behind.
    cache[key] = out.data;
    return out;
}

}  // namespace Platform
