#pragma once
// MultPlay: the timed stages of a multi-stage skill effect. Each time the effect object is shown,
// stage 0 appears; for most beasts stages 1 and 2 follow `interval` seconds apart and all three go
// 2 s after the last. For 玄武 (monster 17) stage 0's damage strikes six times at half strength, at
// 0.8, 1.8, ... 5.8 s, and the beast returns to its "Blend Tree" state after 6 s.
//
// Contract
// - SkillCounts holds at least three stage objects (fewer: the missing stages are skipped); the
//   first carries the SkillDamage of the skill.
// - Timed steps use the delayed-call service and are skipped once the effect object is gone.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

class MultPlay : public engine::Component {
  public:
    static constexpr int kXuanwu = 17;

    std::vector<engine::Ref<engine::GameObject>> SkillCounts;
    float interval = 0.3f;

    void OnEnable() override;

  private:
    void Stage(std::size_t index, bool shown);
};
