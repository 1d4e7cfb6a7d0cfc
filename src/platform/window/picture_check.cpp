/*
 * Walks a folder tree for .png entries, sorts them so that reports keep a steady order, decodes
 * each one and turns failures into lines in the caller's list.
 */
#include "platform/window/picture_check.h"

#include <algorithm>
#include <filesystem>

#include "platform/render/graphics_error.h"
#include "platform/render/image.h"

namespace Platform {

void CheckPictures(const std::string& root, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    std::vector<fs::path> pictures;
    std::error_code ec;
    // The error code keeps the walk from throwing: a missing root or a failed step ends it, and
    // the entries found so far are still checked.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".png") pictures.push_back(it->path());
    std::sort(pictures.begin(), pictures.end());
    for (const fs::path& picture : pictures) {
        if (!fs::is_regular_file(picture, ec)) {
            errors.push_back(picture.string() + ": is no picture file (a folder or a device)");
            continue;
        }
        try {
            (void)Image::LoadFile(picture.string());
        } catch (const GraphicsError& e) {
            errors.push_back(picture.string() + ": " + e.what());
        }
    }
}

}  // namespace Platform
