/*
 * Packs CPU geometry into one interleaved vertex buffer and an index buffer, with a vertex array
 * object that records their layout. The constructor checks the data, then needs a live GL context
 * and remembers its generation. The destructor compares that generation before it deletes GL
 * names.
 */
#include "platform/render/mesh.h"

#include <cstring>

#include <epoxy/gl.h>

#include "platform/render/gl_context.h"
#include "platform/render/graphics_error.h"

namespace Platform {

Mesh::Mesh(const MeshData& data, std::string name) : name_(std::move(name)) {
    // Both checks come before the first GL object is made: a constructor that throws gets no
    // destructor call, so nothing would free it. The loop below also relies on optional arrays
    // being empty or as long as positions.
    if (std::string problem = data.Validate(); !problem.empty())
        throw GraphicsError("cannot upload mesh '" + name_ + "': " + problem);
    if (!GlContext::Alive()) throw GraphicsError("cannot upload mesh '" + name_ + "': no graphics device");
    gen_ = GlContext::Generation();
    vertexCount_ = static_cast<int>(data.positions.size());
    indexCount_ = static_cast<int>(data.indices.size());
    for (int i = 0; i < data.SubmeshCount(); ++i) submeshes_.push_back(data.Submesh(i));
    bounds_ = data.ComputeBounds();

    // Position, normal, uv as floats, then the colour as four bytes.
    std::vector<float> interleaved;
    interleaved.reserve(data.positions.size() * 9);
    for (size_t i = 0; i < data.positions.size(); ++i) {
        const glm::vec3 n = data.normals.empty() ? glm::vec3(0, 1, 0) : data.normals[i];
        const glm::vec2 uv = data.uvs.empty() ? glm::vec2(0) : data.uvs[i];
        const glm::vec3& p = data.positions[i];
        // The ninth float is a placeholder whose four bytes the colour overwrites below.
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, 0.0f});
        const glm::vec4 c = data.colors.empty() ? glm::vec4(1.0f) : glm::clamp(data.colors[i], 0.0f, 1.0f);
        // The cast truncates, so adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
        const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(c.r * 255.0f + 0.5f), static_cast<std::uint8_t>(c.g * 255.0f + 0.5f),
                                      static_cast<std::uint8_t>(c.b * 255.0f + 0.5f), static_cast<std::uint8_t>(c.a * 255.0f + 0.5f)};
        std::memcpy(&interleaved.back(), rgba, sizeof rgba);
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &ibo_);
    // The index buffer binding is stored in the bound vertex array, so vao_ must be bound by now.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    // GL_TRUE maps the bytes 0..255 back to 0..1 in the shader. The colour starts at byte 32 of a
    // 36-byte vertex.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glBindVertexArray(0);
}

Mesh::~Mesh() {
    // GL names mean something only in the context that made them; in a later one the same numbers
    // could belong to other objects.
    if (!GlContext::Owns(gen_)) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

std::shared_ptr<Mesh> Mesh::Create(const MeshData& data, std::string name) {
    return std::make_shared<Mesh>(data, std::move(name));
}

}  // namespace Platform
