#pragma once
// A PNG file read into RGB bytes through stb's decoder (the engine's own decoder reads from memory
// only); free the result with stbi_image_free.
#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <string>

inline unsigned char* LoadPng(const std::string& path, int* w, int* h, int* n) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), w,
                                 h, n, 3);
}
