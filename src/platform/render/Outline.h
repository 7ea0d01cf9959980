#pragma once
// Outline highlight: while enabled, every renderer on this object and below it is drawn with a
// coloured rim `width` world units wide. Outlines show only while the scene's OutlineEffect is
// enabled (or when the scene has none).
#include <glm/glm.hpp>

#include "platform/object/Component.h"

namespace engine {

class Outline final : public Component {
  public:
    glm::vec4 color{1, 0.85f, 0.2f, 1};
    float width = 0.06f;

    void OnEnable() override;
    void OnDisable() override;
};

// The switch for all outlines (the player's highlighting of an eatable body).
class OutlineEffect final : public Component {
  public:
    static bool OutlinesShown();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
