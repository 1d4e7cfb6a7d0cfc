#pragma once
// Raised when the graphics backend cannot do what was asked: no OpenGL context,
// a shader that does not compile, malformed mesh data, an unreadable image.
#include <stdexcept>
#include <string>

namespace Platform {

class GraphicsError : public std::runtime_error {
public:
    explicit GraphicsError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Platform
