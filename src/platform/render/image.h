#pragma once
// An RGBA8 picture in memory, rows top to bottom: what a frame read-back gives
// and what PNG files hold.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool Empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 At(int x, int y) const;  // (0, 0) is the top-left pixel
    void FlipRows();                      // top to bottom and back (GL reads bottom row first)

    // The PNG file's bytes; throws GraphicsError for an empty image.
    std::vector<std::uint8_t> EncodePng() const;
    // Writes a PNG; throws GraphicsError naming the path when it cannot (a full
    // disk included: every byte and the close are checked).
    void WritePng(const std::string& path) const;
    // Reads a PNG (or any format stb_image knows); throws GraphicsError naming the path and reason.
    static Image LoadFile(const std::string& path);
};

}  // namespace Platform
