// picture_diff EXPECTED ACTUAL: compares two pictures of the same size pixel by
// pixel. A pixel differs when one of its channels is off by more than
// --channel N (default 24 of 255); the pictures match while at most
// --share PERCENT of the pixels differ (default 1). Prints the comparison;
// exits 0 when they match, 1 when not, 2 when a picture cannot be read.
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Picture {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;  // RGBA
    ~Picture() { stbi_image_free(pixels); }
};

bool Load(const char* path, Picture& p) {
    int channels = 0;
    p.pixels = stbi_load(path, &p.width, &p.height, &channels, 4);
    if (!p.pixels) std::fprintf(stderr, "picture_diff: %s: %s\n", path, stbi_failure_reason());
    return p.pixels != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const char* files[2] = {nullptr, nullptr};
    int channelLimit = 24;
    double sharePercent = 1.0;
    int nfiles = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--channel") && i + 1 < argc) channelLimit = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--share") && i + 1 < argc) sharePercent = std::atof(argv[++i]);
        else if (nfiles < 2) files[nfiles++] = argv[i];
        else nfiles = 3;
    }
    if (nfiles != 2) {
        std::fprintf(stderr, "usage: picture_diff EXPECTED ACTUAL [--channel N] [--share PERCENT]\n");
        return 2;
    }
    Picture a, b;
    if (!Load(files[0], a) || !Load(files[1], b)) return 2;
    if (a.width != b.width || a.height != b.height) {
        std::printf("%s: %dx%d, but the build draws %dx%d\n", files[0], a.width, a.height, b.width, b.height);
        return 1;
    }
    const long total = long(a.width) * a.height;
    long differing = 0;
    int largest = 0;
    for (long i = 0; i < total; ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a.pixels[i * 4 + c]) - int(b.pixels[i * 4 + c])));
        largest = std::max(largest, worst);
        if (worst > channelLimit) ++differing;
    }
    const double share = 100.0 * double(differing) / double(total);
    const bool match = share <= sharePercent;
    std::printf("%s: %.2f %% of the pixels differ by more than %d (largest difference %d)%s\n", files[0], share,
                channelLimit, largest, match ? "" : ": not what the build draws");
    return match ? 0 : 1;
}
