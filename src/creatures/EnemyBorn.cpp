/*
 * Fills a region when the player enters its trigger and keeps what it made as children of this
 * object. OnTriggerEnter starts InitEnemys through InitEnemy when there is no child; for each
 * monster owed, the sequence gets a point from RandomPoint, waits, then calls CreateEnemy. The
 * `_filling` flag spans that sequence, so leaving or starting again can stop one under way. Child
 * order matters: index 0 is the hunter candidate and the show/hide pass begins at index 1.
 */
#include "creatures/EnemyBorn.h"

#include <cstdio>
#include <string>

#include "core/Messenger.h"
#include "creatures/EnemyAi.h"
#include "platform/nav/NavSystem.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "progression/EnemyTable.h"

namespace {
// Walks up the parents and puts each name in front, so a spawner A under B under C gives "C/B/A".
std::string PathOf(const engine::Transform& t) {
    std::string path = t.gameObject().name();
    for (const engine::Transform* p = t.parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}
}  // namespace

void EnemyBorn::Start() {
    // The listener holds a Ref rather than `this` and checks it at each event, because the spawner
    // may be gone by then.
    engine::Ref<EnemyBorn> self(this);
    Messenger::AddListener("ChaseAiComingEvent", [self] {
        EnemyBorn* born = self.get();
        if (!born || !born->isPlayerIn || born->transform().childCount() == 0) return;
        EnemyAi* first = born->transform().GetChild(0)->gameObject().GetComponent<EnemyAi>();
        if (!first) return;
        born->chaseAi = first;
        first->SetFreeChaseAi();
    });
}

void EnemyBorn::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    // Must come before the show pass below; monsters the sequence creates later are not touched by
    // that pass.
    if (transform().childCount() == 0) InitEnemy();
    isPlayerIn = true;
    RecycleOrSetFreeEnemy(true);
}

void EnemyBorn::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    if (_filling) {
        StopAllSequences();
        _filling = false;
    }
    isPlayerIn = false;
}

void EnemyBorn::InitEnemy() {
    if (_filling) StopAllSequences();
    _filling = true;
    StartSequence(InitEnemys());
}

engine::Sequence EnemyBorn::InitEnemys() {
    for (std::size_t i = 0; i < enemyBorn.size(); ++i) {
        // Taken once before the inner loop, because `count` rises inside it: with maxCount 5 and
        // count 2 the loop makes 3 passes. A quota already met gives 0 or less and no pass.
        const int n = enemyBorn[i].maxCount - enemyBorn[i].count;
        for (int k = 0; k < n; ++k) {
            glm::vec3 pos;
            // A failed placement uses up this pass without raising `count` or waiting.
            if (!RandomPoint(transform().position(), radius, pos)) continue;
            ++enemyBorn[i].count;
            co_await engine::WaitForSeconds{0.05f};
            CreateEnemy(enemyBorn[i].enemyType, pos);
        }
    }
    _filling = false;
}

bool EnemyBorn::RandomPoint(glm::vec3 center, float range, glm::vec3& result) {
    const engine::LayerMask ground = engine::LayerMask::GetMask({"Terrain"});
    for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
        // A point of the spawner's circle, on the ground there: the points of the sphere that lie
        // within reach of the mesh are spread over the circle just so, and every try counts.
        const glm::vec2 disc = engine::Random::insideUnitCircle() * range;
        glm::vec3 sample = center + glm::vec3(disc.x, 0, disc.y);
        engine::RaycastHit hit;
        // The ray starts range + 50 above the centre's height and reaches as far below it: for
        // range 10, from +60 down 120 units to -60. On a miss the sample keeps the centre's height
        // and is still tried against the mesh.
        if (engine::Physics::Raycast(sample + glm::vec3(0, range + 50, 0), {0, -1, 0}, hit, 2 * range + 100,
                                     ground))
            sample = hit.point;
        if (auto onMesh = engine::NavSystem::SamplePosition(sample, 1.0f)) {
            result = onMesh->position;
            return true;
        }
    }
    if (!_loggedPlacement) {
        _loggedPlacement = true;
        std::fprintf(
            stderr,
            "EnemyBorn %s: no navigation mesh within %g m of the ground around it; monsters skipped\n",
            PathOf(transform()).c_str(), static_cast<double>(range));
    }
    return false;
}

void EnemyBorn::CreateEnemy(EnemyType enemyType, glm::vec3 pos) {
    const EnemyInfo info = EnemyTable::Instance().GetEnemyInfo(static_cast<int>(enemyType));
    engine::GameObject* go =
        engine::Prefabs::Instantiate(info.modelTemplate, pos, glm::quat(1, 0, 0, 0), &transform());
    if (!go) return;
    go->transform().SetPosition(pos);
    if (EnemyAi* ai = go->GetComponent<EnemyAi>()) ai->InitData(pos);
}

void EnemyBorn::RecycleOrSetFreeEnemy(bool isSetFree) {
    const auto& children = transform().children();
    // With no child or one child the loop does not run.
    for (std::size_t i = 1; i < children.size(); ++i) children[i]->gameObject().SetActive(isSetFree);
}
