#pragma once
// The data check's look at the pictures: every PNG under the asset folder must
// decode, as the renderer and the painter will decode it.
#include <string>
#include <vector>

namespace Platform {

// Appends "file: reason" for each PNG under root that cannot be read.
void CheckPictures(const std::string& root, std::vector<std::string>& errors);

}  // namespace Platform
