/*
 * Holds RGBA pixels in memory, four bytes each in row order, and converts them to and from image
 * files. WritePng() encodes through EncodePng() and then writes the bytes; failures on either side
 * surface as GraphicsError with the path.
 */
#include "platform/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/render/graphics_error.h"

namespace Platform {

glm::u8vec4 Image::At(int x, int y) const {
    // Coordinates outside the image read as transparent black rather than failing.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::FlipRows() {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps outer rows inwards: with height 5, rows 0 and 4, then 1 and 3, while row 2 stays put.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = &rgba[y * row];
        std::uint8_t* b = &rgba[(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

std::vector<std::uint8_t> Image::EncodePng() const {
    if (Empty() || rgba.size() != static_cast<size_t>(width) * height * 4)
        throw GraphicsError("cannot encode PNG: the image is empty or its size does not match its pixels");
    std::vector<std::uint8_t> bytes;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* p = static_cast<const std::uint8_t*>(data);
        // The encoder may deliver its output in pieces, so each one is appended.
        out->insert(out->end(), p, p + size);
    };
    if (stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4) == 0)
        throw GraphicsError("cannot encode PNG: the encoder failed");
    return bytes;
}

void Image::WritePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes;
    try {
        // Encoding comes before the file is opened, so an image that cannot be encoded does not
        // truncate an existing file.
        bytes = EncodePng();
    } catch (const GraphicsError& e) {
        throw GraphicsError("cannot write PNG '" + path + "': " + e.what());
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw GraphicsError("cannot write PNG '" + path + "': " + std::strerror(errno));
    const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Saved at once because fclose() may overwrite errno. Closing is checked too, since buffered
    // bytes may fail only when flushed.
    const int error = errno;
    if (std::fclose(f) != 0 || !wrote)
        throw GraphicsError("cannot write PNG '" + path + "': " + std::strerror(wrote ? errno : error));
}

Image Image::LoadFile(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not used for sizing.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        throw GraphicsError("cannot read image '" + path + "': " + (reason ? reason : "unknown error"));
    }
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    std::memcpy(img.rgba.data(), data, img.rgba.size());
    stbi_image_free(data);
    return img;
}

}  // namespace Platform
