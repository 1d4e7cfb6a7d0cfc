#pragma once
// Internal: a linked GLSL program with cached uniform locations.
#include <string>
#include <unordered_map>

namespace Platform {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Throws GraphicsError with the program name and the driver's log when compiling or linking fails.
    void Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
    unsigned Id() const { return id_; }
    // -1 when the program has no such active uniform.
    int Uniform(const char* name);
    // Points a sampler uniform at a texture unit (program must be in use).
    void SetSampler(const char* name, int unit);

private:
    unsigned gen_ = 0;
    unsigned id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace Platform
