#pragma once
// On an egg display of the start stage: while its hatching animation plays, glowing cracks spread
// over the shell in three stages, the last one just before the end; when the display is taken away
// at the end of a hatching, it tells the climax to burst (HatchClimax.h).
#include <glm/glm.hpp>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

class EggAnimation;
class HatchClimax;
namespace engine {
class GameObject;
}

class EggCracks final : public engine::Component {
  public:
    engine::Ref<EggAnimation> animation;
    engine::Ref<HatchClimax> climax;
    std::vector<engine::Ref<engine::GameObject>> stages;  // crack meshes, shown one after another
    float height = 1;                                     // the egg's height on the stage (world units)
    glm::vec4 shell{1};

    void Update() override;
    void OnDisable() override;

  private:
    float _time = 0;
    bool _playing = false;
    float Progress() const;
    void ShowStages(int count);
};
