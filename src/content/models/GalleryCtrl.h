#pragma once
// Runs the model gallery (see Gallery.h): which creature is on the turntable, which of its states
// plays, the overview page and its fitted labels, the keys and the on-screen buttons.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class GalleryCtrl final : public engine::Component {
  public:
    std::vector<std::string> names;
    std::string holdState;  // non-empty: every creature holds this state still
    float holdTime = 0.5f;
    float spin = 20;  // turntable degrees a second
    // Scene pieces, set by the builder.
    engine::Ref<engine::GameObject> stage, turntable, overview, canvas, singleUi, overviewUi, clipBar;
    engine::Ref<engine::Text> title, rank;

    void Show(int index);  // wraps around
    void Step(int by) { Show(_index + by); }
    void PlayState(int index);
    void SetOverview(bool on);

    int index() const { return _index; }
    bool inOverview() const { return _overview; }
    engine::GameObject* creature() const { return _creature.get(); }
    const std::vector<std::string>& states() const { return _states; }
    const std::string& state() const { return _state; }
    // The overview's label boxes of the last frame (canvas layout units: centre and size).
    struct Box {
        glm::vec2 centre, size;
    };
    const std::vector<Box>& labelBoxes() const { return _boxes; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    int _index = 0;
    bool _overview = false, _spinning = true;
    engine::Ref<engine::GameObject> _creature;
    std::vector<std::string> _states;
    std::string _state;
    struct Entry {
        engine::Ref<engine::Text> label, shadow;
        glm::vec3 world{0};
        int row = 0;
    };
    std::vector<Entry> _entries;
    std::vector<Box> _boxes;

    void BuildOverview();
    void BuildClipButtons();
    void FitLabels();
};

// The rank line of a creature: its beasts' rank, a monster's level, a boss, or an egg's rarity.
std::string GalleryRankOf(const std::string& name);
