#include "platform/ui/PictureFile.h"

// The renderer's screenshots have their own copy of the writer; this one stays private to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/ui/Picture.h"

namespace engine {

bool SavePicturePng(const Picture& picture, const std::string& path, std::string& error) {
    const auto& rgba = picture.pixels();
    if (!stbi_write_png(path.c_str(), picture.width(), picture.height(), 4, rgba.data(),
                        picture.width() * 4)) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace engine
