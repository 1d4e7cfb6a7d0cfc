/*
 * Compiles a vertex and a fragment shader, links them into a program and looks up its uniforms by
 * name. Build() must succeed before uniforms are asked for, and the shader objects are needed only
 * until the link is done. Failures free the GL objects made so far and throw with the driver's
 * log.
 */
#include "platform/render/gl_program.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/render/gl_context.h"
#include "platform/render/graphics_error.h"

namespace Platform {

namespace {

// The driver's message for a shader or program that failed.
template <class GetIv, class GetLog>
std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint len = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &len);
    // The extra zeroed byte keeps the text terminated even when the driver reports a length of 0.
    std::vector<char> log(static_cast<size_t>(len) + 1);
    getLog(object, len, nullptr, log.data());
    return log.data();
}

GLuint Compile(const std::string& name, GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(s, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(s);
        throw GraphicsError("shader '" + name + "' (" + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                            ") does not compile: " + log);
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_ && GlContext::Owns(gen_)) glDeleteProgram(id_);
}

void GlProgram::Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader has no owner yet, so it is deleted here before the error travels on.
        glDeleteShader(vs);
        throw;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute locations take effect only at link time, so they are bound first. Fixed slots let
    // the same vertex layout serve different programs.
    glBindAttribLocation(p, 0, "aPos");
    glBindAttribLocation(p, 1, "aNormal");
    glBindAttribLocation(p, 2, "aUv");
    glBindAttribLocation(p, 3, "aColor");
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(p, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(p);
        throw GraphicsError("shader '" + name + "' does not link: " + log);
    }
    // Members change only after a successful link; cached locations are cleared because they
    // belong to one linked program.
    id_ = p;
    gen_ = GlContext::Generation();
    locations_.clear();
}

int GlProgram::Uniform(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const int loc = glGetUniformLocation(id_, name);
    // A result of -1 is cached too, so an absent uniform costs one driver query, not one per call.
    locations_.emplace(name, loc);
    return loc;
}

void GlProgram::SetSampler(const char* name, int unit) {
    const int loc = Uniform(name);
    if (loc >= 0) glUniform1i(loc, unit);
}

}  // namespace Platform
