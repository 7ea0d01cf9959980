#pragma once
// GLSL 3.30 sources of the renderer's programs and a small compile helper (GL handles as unsigned).
#include <string>

namespace engine::gl {

extern const char* const kMeshShading;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyRayVertex;
extern const char* const kSkyFragment;
extern const char* const kCompositeFragment;
extern const char* const kCopyVertex;
extern const char* const kCopyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;

// Links a program from two sources (each after its prefix when given, which then carries the
// #version line and the source's switches); 0 and `error` set (with the compiler's log) on failure.
unsigned BuildProgram(const char* vertex, const char* fragment, const char* name, std::string& error,
                      const char* fragmentPrefix = nullptr, const char* vertexPrefix = nullptr);

}  // namespace engine::gl
