#pragma once
// BossDoor: a portal between the big world and a boss arena. The five world portals are named
// "DesertSceneDoor", "ForestSceneDoor", "VolcanoSceneDoor", "SeaSceneDoor", "FoxSceneDoor"
// (arenas 0 to 4); every arena's way back is named "BigSceneDoor".
//
// Contract
// - The beast (a collider tagged "Player") entering the trigger: a world portal stores "SceneId"; the
//   portal sound (15) plays and the session manager's boss panel asks "是否进入<region>挑战Boss<boss>?"
//   (a way back: "是否返回蛮荒大陆？") under the title "Boss挑战". Other colliders are ignored.
// - Confirming at a world portal (Enter): "InBossRoom" := 1, the teleport effect (the beast cannot
//   move), and 3 s later the arena of "SceneId" (default 0) with the beast at BornPoint; the sea's and
//   the fox's skies; analytics "enterFirstBossRoom" .. "enterFourthBossRoom" (none for the fox); the
//   fox arena sees 200 m far; the boss music (3) 3 s after arriving.
// - Confirming at a way back (Return): "InBossRoom" := 0, the teleport, 3 s later the big world and
//   its sky with the beast at this portal's BornPoint; 2 s after that the world portal of a boss
//   whose defeat key is 1 is hidden and "firstUsePortal", "useSecondPortal", "useThirdPortal" or
//   "useFourthPortal" is sent (the fox: none, and the view distance is set back); world music (1).
// - Scene references (arenas, portals, the beast's root, sky materials) are the world scene
//   controller's (SceneCtrl::Instance); absent ones are skipped.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

class BossDoor : public engine::Component {
  public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> Effect;
    engine::Ref<engine::GameObject> BornPoint;

    void OnTriggerEnter(engine::Collider& other) override;
    void ShowEffect();
    void InitScene(bool IsBack);
    void Enter();
    void Return();

    // The question asked at a portal named `doorName` (with the region and boss of its arena).
    static std::string Question(const std::string& doorName);
    // The arena number of a world portal's name, or -1.
    static int SceneIdOf(const std::string& doorName);

  private:
    void PutPlayerAt(const engine::GameObject& point);
};
