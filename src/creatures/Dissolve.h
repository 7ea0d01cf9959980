#pragma once
// Dissolve: fades a monster's or boss's materials in (spawn, revival) and out (its body eaten), and
// flashes them green when it is hit. On the creature's root object; the creature's controller calls
// GetMeterials() when it is created.
//
// Contract
// - `materials` are the distinct materials of every model renderer below the object, in the order
//   found. The creature's models own private copies (ModelBuilder instantiates them per copy), so a
//   fade shows on this creature only.
// - `oriMode` is Cutout for the copies named "青龙(Clone)", "麒麟(Clone)", "蛊雕(Clone)", "当康(Clone)",
//   "盘瓠(Clone)" and "精卫(Clone)" (their feathers and manes are cut out), Opaque for all others;
//   taken from the object's name when materials are collected and again when it first runs (a copy
//   receives its name after its creation step).
// - A new fade or flash of a material ends the one under way on it (its completion does not run),
//   so a second hit during a flash starts again from green. Times are game seconds.
// - DoFade runs StartcallBack when each material's tween starts and CompletecallBack when it ends:
//   once per material each.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "creatures/MaterialModify.h"
#include "platform/object/Component.h"
#include "platform/tween/Tween.h"

namespace engine {
class Material;
}
class EnemyAi;

class Dissolve : public engine::Component {
  public:
    std::vector<std::shared_ptr<engine::Material>> materials;
    MaterialModify::RenderingMode oriMode = MaterialModify::RenderingMode::Opaque;
    engine::Ref<EnemyAi> enemyAi;

    // Whether copies of this name are drawn cut out.
    static bool IsCutoutName(std::string_view objectName);
    // The six template names whose copies are cut out ("青龙" ...), for content checks.
    static const std::vector<std::string_view>& CutoutNames();

    void Start() override;

    void GetMeterials();
    void FadeOut();
    void FadeIn();
    void DoFade(std::function<void()> StartcallBack, std::function<void()> CompletecallBack);
    void HurtFade();
    void ResurmMaterials();

  private:
    void Retween(std::size_t index, engine::Tween tween);
    std::vector<engine::Tween> _tweens;  // the tween under way on materials[i]
};
