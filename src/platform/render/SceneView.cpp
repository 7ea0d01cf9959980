#include "platform/render/SceneView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 CameraView::ViewMatrix() const {
    // The world keeps +x to the right of a camera facing +z, so the view flips z into GL's
    // camera space (which looks down -z) rather than turning around.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 CameraView::ProjectionMatrix(float aspect) const {
    const float nearPlane = glm::max(nearClipPlane, 0.01f);
    const float farPlane = glm::max(farClipPlane, nearPlane + 0.01f);
    return glm::perspective(glm::radians(fieldOfView), glm::max(aspect, 1e-3f), nearPlane, farPlane);
}

glm::vec3 CameraView::WorldToScreen(glm::vec3 world, glm::ivec2 size) const {
    const glm::vec4 clip =
        ProjectionMatrix(float(size.x) / float(size.y)) * ViewMatrix() * glm::vec4(world, 1);
    if (clip.w <= 1e-6f) return {0, 0, -1};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y, clip.w};
}

}  // namespace engine
