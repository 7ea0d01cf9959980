#pragma once
// EnemyBorn: a region's spawner. It fills the region with its monsters the first time the beast
// walks into its trigger volume, and keeps them as its children for the rest of the world scene's
// life: they are never destroyed or replaced; a killed monster revives in place (EnemyAi).
//
// What the world's content provides (the data shape): an object standing at the spawner's centre
// with a trigger collider (the region's volume; a sphere as big as the region) and this component,
// whose `radius` (metres around the object, where monsters are placed; on the navigation mesh) and
// `enemyBorn` quotas (in creation order) are set before its first frame.
//
// Contract
// - Only colliders tagged "Player" count. Entering: if the spawner has no child yet the creation
//   sequence starts (one monster every 0.05 s, quota after quota, each created from its record's
//   `modelTemplate` as a child of the spawner, then EnemyAi.InitData at its point); every child but
//   the first is shown (RecycleOrSetFreeEnemy(true)). Leaving stops the creation sequence; the monsters
//   stay. A region is filled once: re-entry starts the sequence only while there is no child, so a
//   quota cut short by leaving stays short.
// - The first child is never shown or hidden here: it is the hunter candidate.
// - RandomPoint tries at most kPlacementTries points in the spawner's circle, each dropped on the
//   ground and taken when the navigation mesh lies within 1 unit; when none does, that monster is
//   skipped and one line naming the spawner is logged (once per spawner), so a region whose content
//   has no mesh near it never hangs.
// - "ChaseAiComingEvent" (no argument): while the beast is inside, the first child's EnemyAi becomes
//   the hunter (`chaseAi`; EnemyAi refuses while another hunter lives).
#include <glm/glm.hpp>
#include <vector>

#include "creatures/EnemyCount.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/time/Sequence.h"

class EnemyAi;

class EnemyBorn : public engine::Component {
  public:
    static constexpr int kPlacementTries = 30;

    float radius = 10;
    std::vector<EnemyCount> enemyBorn;
    bool isPlayerIn = false;
    engine::Ref<EnemyAi> chaseAi;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void InitEnemy();
    engine::Sequence InitEnemys();
    bool RandomPoint(glm::vec3 center, float range, glm::vec3& result);
    void CreateEnemy(EnemyType enemyType, glm::vec3 pos);
    void RecycleOrSetFreeEnemy(bool isSetFree);

    // Whether the creation sequence is under way.
    bool isFilling() const { return _filling; }

  private:
    bool _filling = false;
    bool _loggedPlacement = false;
};
