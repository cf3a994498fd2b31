// The PNG bytes of the embedded images, generated at build time from
// graphics/images.txt, in registration order.
#pragma once

#include <cstddef>

struct EmbeddedImageData {
    const char* name;  // the image's name, "<file>_png"
    int group;         // 1 to 7: the registration function that adds it
    const unsigned char* bytes;
    std::size_t size;
};

extern const EmbeddedImageData kEmbeddedImages[];
extern const std::size_t kEmbeddedImageCount;
