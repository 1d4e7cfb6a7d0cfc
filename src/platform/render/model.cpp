/*
 * Loads glTF files into CPU meshes that are looked up by name, and caches each loaded file under
 * its path. A request goes through Get, which returns the cached model or has Read parse the file,
 * convert its meshes and link their coarser levels. The accessor readers check types and ranges
 * before they copy bytes. Loaded models are shared as const, so the mutex has to cover just the
 * cache map. A load that throws is not cached and is tried again on the next request.
 */
#include "platform/render/model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include <tiny_gltf.h>

namespace Platform {
namespace {

// names keeps the order of the file, which the map loses by sorting; both hold the same set of
// names.
struct LoadedModel {
    std::vector<std::string> names;
    std::map<std::string, std::shared_ptr<const MeshData>> meshes;
};

// Models carry no pictures: any image in a file is skipped, not decoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// Reads one accessor as floats (count x components), checking type and bounds.
std::vector<float> ReadFloats(const tinygltf::Model& m, int accessorIndex, int components, const std::string& what) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(m.accessors.size()))
        throw ModelError(what + ": no such accessor");
    const auto& a = m.accessors[static_cast<size_t>(accessorIndex)];
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) throw ModelError(what + ": not 32-bit floats");
    if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != components)
        throw ModelError(what + ": needs " + std::to_string(components) + " components");
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size()))
        throw ModelError(what + ": no buffer view");
    const auto& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    const auto& b = m.buffers.at(static_cast<size_t>(v.buffer));
    const size_t elem = sizeof(float) * static_cast<size_t>(components);
    // A stride of 0 means tightly packed elements, 12 bytes apart for three floats. Interleaved
    // data gives the distance from one vertex to the next.
    const size_t stride = v.byteStride ? v.byteStride : elem;
    const size_t start = v.byteOffset + a.byteOffset;
    // The last element needs its own bytes but no full stride: 3 elements of 12 bytes at stride 32
    // end at 2 * 32 + 12 = 76. The count test comes first because count - 1 would wrap round at
    // zero.
    if (a.count > 0 && start + stride * (a.count - 1) + elem > b.data.size())
        throw ModelError(what + ": runs past its buffer");
    std::vector<float> out(a.count * static_cast<size_t>(components));
    for (size_t i = 0; i < a.count; ++i) {
        // Copied bytewise, as nothing here guarantees that the source address is aligned for a
        // float.
        std::memcpy(&out[i * static_cast<size_t>(components)], b.data.data() + start + i * stride, elem);
        // One NaN or infinity would spread into the bounds and the transformed vertices.
        for (int c = 0; c < components; ++c)
            if (!std::isfinite(out[i * static_cast<size_t>(components) + static_cast<size_t>(c)]))
                throw ModelError(what + ": a value is not a finite number");
    }
    return out;
}

// COLOR_0: three or four components, as floats or as normalised 8 or 16-bit integers.
std::vector<glm::vec4> ReadColors(const tinygltf::Model& m, int accessorIndex, const std::string& what) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(m.accessors.size()))
        throw ModelError(what + ": no such accessor");
    const auto& a = m.accessors[static_cast<size_t>(accessorIndex)];
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (components != 3 && components != 4) throw ModelError(what + ": needs 3 or 4 components");
    // Bytes per component; 4 also marks the float case further down.
    size_t size = 0;
    switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: size = 4; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: size = 1; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: size = 2; break;
        default: throw ModelError(what + ": colours are floats or unsigned 8 or 16-bit integers");
    }
    // Integers are read as fractions of their largest value, which is what the normalized flag
    // promises.
    if (size != 4 && !a.normalized) throw ModelError(what + ": integer colours must be normalized");
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size()))
        throw ModelError(what + ": no buffer view");
    const auto& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    const auto& b = m.buffers.at(static_cast<size_t>(v.buffer));
    const size_t elem = size * static_cast<size_t>(components);
    const size_t stride = v.byteStride ? v.byteStride : elem;
    const size_t start = v.byteOffset + a.byteOffset;
    if (a.count > 0 && start + stride * (a.count - 1) + elem > b.data.size())
        throw ModelError(what + ": runs past its buffer");
    // Starting from white leaves alpha at 1 when the file has three components.
    std::vector<glm::vec4> out(a.count, glm::vec4(1.0f));
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = b.data.data() + start + i * stride;
        for (int c = 0; c < components; ++c) {
            float value = 0;
            if (size == 4) std::memcpy(&value, p + 4 * c, 4);
            else if (size == 2) { uint16_t s; std::memcpy(&s, p + 2 * c, 2); value = s / 65535.0f; }
            else value = p[c] / 255.0f;
            if (!std::isfinite(value)) throw ModelError(what + ": a value is not a finite number");
            // Float colours may lie outside 0..1 in the file, so they are cut to that range.
            out[i][c] = std::clamp(value, 0.0f, 1.0f);
        }
    }
    return out;
}

// Reads indices of 8, 16 or 32 bits and widens them to 32. Whether they point at existing vertices
// is for Convert to check, since the vertex count is not known here.
std::vector<uint32_t> ReadIndices(const tinygltf::Model& m, int accessorIndex, const std::string& what) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(m.accessors.size()))
        throw ModelError(what + ": no such accessor");
    const auto& a = m.accessors[static_cast<size_t>(accessorIndex)];
    if (a.type != TINYGLTF_TYPE_SCALAR || a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size()))
        throw ModelError(what + ": indices are scalars in a buffer view");
    size_t size = 0;
    switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: size = 1; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: size = 2; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: size = 4; break;
        default: throw ModelError(what + ": indices are unsigned 8, 16 or 32-bit integers");
    }
    const auto& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    const auto& b = m.buffers.at(static_cast<size_t>(v.buffer));
    const size_t stride = v.byteStride ? v.byteStride : size;
    const size_t start = v.byteOffset + a.byteOffset;
    // The same bound as in ReadFloats, with one index as the element.
    if (a.count > 0 && start + stride * (a.count - 1) + size > b.data.size())
        throw ModelError(what + ": runs past its buffer");
    std::vector<uint32_t> out(a.count);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = b.data.data() + start + i * stride;
        uint32_t value = 0;
        if (size == 1) value = p[0];
        else if (size == 2) { uint16_t s; std::memcpy(&s, p, 2); value = s; }
        else std::memcpy(&value, p, 4);
        out[i] = value;
    }
    return out;
}

// Builds one mesh from the primitives of a glTF mesh, in file order. Each is read into a part of
// its own, checked, and appended, so its indices can start from 0.
MeshData Convert(const tinygltf::Model& m, const tinygltf::Mesh& mesh, const std::string& where) {
    MeshData out;
    for (size_t p = 0; p < mesh.primitives.size(); ++p) {
        const auto& prim = mesh.primitives[p];
        const std::string what = where + " primitive " + std::to_string(p);
        // -1 is the loader's value for a mode that was not set, and glTF's default mode is
        // triangles.
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) throw ModelError(what + ": only triangles are drawn");
        auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end()) throw ModelError(what + ": has no POSITION");
        MeshData part;
        const auto positions = ReadFloats(m, pos->second, 3, what + " POSITION");
        const size_t n = positions.size() / 3;
        part.positions.resize(n);
        for (size_t i = 0; i < n; ++i) part.positions[i] = {positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
        if (auto nrm = prim.attributes.find("NORMAL"); nrm != prim.attributes.end()) {
            const auto normals = ReadFloats(m, nrm->second, 3, what + " NORMAL");
            if (normals.size() != positions.size()) throw ModelError(what + ": NORMAL and POSITION counts differ");
            part.normals.resize(n);
            for (size_t i = 0; i < n; ++i) part.normals[i] = {normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]};
        }
        if (auto uv = prim.attributes.find("TEXCOORD_0"); uv != prim.attributes.end()) {
            const auto uvs = ReadFloats(m, uv->second, 2, what + " TEXCOORD_0");
            if (uvs.size() / 2 != n) throw ModelError(what + ": TEXCOORD_0 and POSITION counts differ");
            part.uvs.resize(n);
            for (size_t i = 0; i < n; ++i) part.uvs[i] = {uvs[i * 2], uvs[i * 2 + 1]};
        }
        if (auto col = prim.attributes.find("COLOR_0"); col != prim.attributes.end()) {
            part.colors = ReadColors(m, col->second, what + " COLOR_0");
            if (part.colors.size() != n) throw ModelError(what + ": COLOR_0 and POSITION counts differ");
        }
        // A negative index means that the primitive has no index list. Its vertices are then taken
        // in order, three to a triangle, which the list 0, 1, 2 ... expresses.
        if (prim.indices >= 0) {
            part.indices = ReadIndices(m, prim.indices, what + " indices");
        } else {
            part.indices.resize(n);
            for (size_t i = 0; i < n; ++i) part.indices[i] = static_cast<uint32_t>(i);
        }
        if (part.indices.size() % 3 != 0) throw ModelError(what + ": index count is not a multiple of 3");
        for (uint32_t i : part.indices)
            if (i >= n) throw ModelError(what + ": an index points past the vertices");
        // Missing normals point up and missing uvs are 0, so the merged mesh has both for each
        // vertex even if some primitives lack them.
        if (part.normals.empty()) part.normals.assign(n, glm::vec3(0, 1, 0));
        if (part.uvs.empty()) part.uvs.assign(n, glm::vec2(0));
        // The first primitive adds no submesh entry; the second makes Append write down the first
        // one's range as well. Three primitives with triangles thus become submeshes 0, 1 and 2,
        // and a lone one leaves the list empty.
        out.Append(part, glm::mat4(1.0f), p > 0);
    }
    // This also catches a mesh without primitives.
    if (out.indices.empty()) throw ModelError(where + ": has no triangles");
    return out;
}

std::shared_ptr<const LoadedModel> Read(const std::string& file) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model m;
    std::string err, warn;
    // The length test keeps size() - 4 from wrapping round on short names. The match is
    // case-sensitive, and a path without this ending is read as JSON text.
    const bool binary = file.size() >= 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
    const bool ok = binary ? loader.LoadBinaryFromFile(&m, &err, &warn, file) : loader.LoadASCIIFromFile(&m, &err, &warn, file);
    if (!ok) throw ModelError("cannot read model '" + file + "': " + (err.empty() ? "not a glTF 2.0 file" : err));
    auto out = std::make_shared<LoadedModel>();
    std::vector<std::string> names(m.meshes.size());
    for (size_t i = 0; i < m.meshes.size(); ++i) names[i] = m.meshes[i].name;
    // A mesh without a name takes that of the first named node that uses it.
    for (const auto& node : m.nodes)
        if (node.mesh >= 0 && node.mesh < static_cast<int>(names.size()) && names[static_cast<size_t>(node.mesh)].empty())
            names[static_cast<size_t>(node.mesh)] = node.name;
    std::map<std::string, std::shared_ptr<MeshData>> built;
    std::map<std::string, float> screenSizes;
    for (size_t i = 0; i < m.meshes.size(); ++i) {
        // Still nameless, the third mesh of a file becomes "mesh2".
        if (names[i].empty()) names[i] = "mesh" + std::to_string(i);
        // Skipped before conversion, so a later mesh of the same name is not checked either.
        if (built.count(names[i])) continue;  // the first of a name wins
        auto data = std::make_shared<MeshData>(Convert(m, m.meshes[i], "model '" + file + "' mesh '" + names[i] + "'"));
        if (auto bad = data->Validate(); !bad.empty()) throw ModelError("model '" + file + "' mesh '" + names[i] + "': " + bad);
        // Without such an extra the lookup gives a null value, which is not a number, and the
        // default below applies.
        const tinygltf::Value& size = m.meshes[i].extras.Get("screenSize");
        if (size.IsNumber()) screenSizes[names[i]] = static_cast<float>(size.GetNumberAsDouble());
        built[names[i]] = std::move(data);
        out->names.push_back(names[i]);
    }
    // "Body_LOD1", "Body_LOD2" ... are the coarser levels of "Body".
    for (auto& [name, data] : built) {
        // Levels must be numbered without gaps: given _LOD1 and _LOD3, the search stops at 2 and
        // _LOD3 is not linked. It can still be loaded under its own name.
        for (int level = 1;; ++level) {
            const std::string lodName = name + "_LOD" + std::to_string(level);
            auto it = built.find(lodName);
            if (it == built.end()) break;
            const std::string where = "model '" + file + "' mesh '" + lodName + "'";
            // A level is drawn with the material slots of the finer mesh, so the submeshes have to
            // correspond.
            if (it->second->SubmeshCount() != data->SubmeshCount())
                throw ModelError(where + ": has " + std::to_string(it->second->SubmeshCount()) + " primitives, '" + name +
                                 "' has " + std::to_string(data->SubmeshCount()));
            // The default falls with the square of the level: 0.3, 0.075, then about 0.033.
            float screen = 0.3f / static_cast<float>(level * level);
            if (auto s = screenSizes.find(lodName); s != screenSizes.end()) screen = s->second;
            // Written as a negated range so that NaN, which fails both comparisons, is rejected
            // too.
            if (!(screen > 0 && screen <= 10))
                throw ModelError(where + ": screenSize " + std::to_string(screen) + " is outside (0, 10]");
            // Sizes must fall strictly from level to level; an equal one would leave the finer
            // level no range of its own.
            if (!data->lods.empty() && screen >= data->lods.back().screenSize)
                throw ModelError(where + ": screenSize is not below the finer level's");
            // The level shares its data with the entry under its own name; nothing is copied.
            data->lods.push_back({it->second, screen});
        }
    }
    // Linking has to be finished by now, because from here on the meshes are handed out as const.
    // Moving a handle out of built does not disturb the lods, which hold their own.
    for (auto& [name, data] : built) out->meshes[name] = std::move(data);
    return out;
}

// Guards g_cache. The models in it are not changed after Read returns, so they are used without
// the lock.
std::mutex g_mutex;
std::map<std::string, std::shared_ptr<const LoadedModel>> g_cache;

// Returns the cached model, or loads the file and caches it. Two threads that miss the same file
// at once may both read it.
std::shared_ptr<const LoadedModel> Get(const std::string& file) {
    {
        std::lock_guard lock(g_mutex);
        if (auto it = g_cache.find(file); it != g_cache.end()) return it->second;
    }
    auto model = Read(file);  // outside the lock: big files do not hold up other loads
    std::lock_guard lock(g_mutex);
    // emplace keeps an entry that another thread added in the meantime and drops this copy, so
    // both callers end up with the same model.
    return g_cache.emplace(file, std::move(model)).first->second;
}

}  // namespace

// The handle returned keeps the mesh alive by itself, even after ClearCache. Coarser levels come
// along in its lods.
std::shared_ptr<const MeshData> Model::LoadMesh(const std::string& file, const std::string& meshName) {
    auto model = Get(file);
    auto it = model->meshes.find(meshName);
    if (it == model->meshes.end()) {
        std::string known;
        // The message lists the names in file order, to help find a misspelt one.
        for (const auto& n : model->names) known += (known.empty() ? "" : ", ") + n;
        throw ModelError("model '" + file + "' has no mesh '" + meshName + "' (it has " + known + ")");
    }
    return it->second;
}

// Loads the file if it is not cached yet. The list is a copy and includes the _LOD meshes.
std::vector<std::string> Model::MeshNames(const std::string& file) { return Get(file)->names; }

// Meshes already handed out stay valid through their own handles, and the next request reads the
// file again. A load in progress during the call can still add its model afterwards.
void Model::ClearCache() {
    std::lock_guard lock(g_mutex);
    g_cache.clear();
}

}  // namespace Platform
