/*
 * Plays the moment an egg breaks: Burst throws out 18 shards, plays two effects, shakes the
 * screen, lights the flash and, 0.3 seconds later, has ShowBanner fill in and pop up the banner.
 * Each shard then moves and destroys itself through its own ShellShard, so this component keeps
 * references only for counting.
 */
#include "content/start/HatchClimax.h"

#include <cmath>
#include <memory>

#include "content/models/ShapeKit.h"
#include "content/start/ShellShard.h"
#include "content/ui/UiBuild.h"
#include "core/TimeManager.h"
#include "platform/object/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "progression/PlayerTable.h"

int HatchClimax::pieces() const {
    int n = 0;
    // A shard stops counting as soon as its destruction is requested.
    for (const auto& p : _pieces) n += p && !p->destroyRequested();
    return n;
}

void HatchClimax::Burst(glm::vec3 position, float height, glm::vec4 color) {
    ++_bursts;
    // This forgets an earlier burst's shards without destroying them, so pieces() counts the
    // latest burst only.
    _pieces.clear();
    // Curved pieces of shell, thrown out all round and upward on a fixed pattern.
    auto piece = std::make_shared<engine::Mesh>();
    shapes::Ellipsoid(*piece, glm::vec3(0), glm::vec3(0.11f, 0.025f, 0.085f) * height, color,
                      glm::vec4(glm::vec3(color) * 0.6f, 1), glm::quat(1, 0, 0, 0), 7, 4);
    auto material = std::make_shared<engine::Material>("Standard");
    for (int i = 0; i < 18; ++i) {
        // The step of 2.39996 radians is the golden angle, about 137.5 degrees, which spreads the
        // shards without lining them up. `up` runs from 0.3 to 0.93; for i = 1 it is 0.3 + 0.7 *
        // 0.7 = 0.79.
        const float a = i * 2.39996f, up = 0.3f + 0.7f * float((i * 7) % 10) / 10.0f;
        const glm::vec3 out(std::cos(a), 0, std::sin(a));
        engine::GameObject* go = engine::GameObject::Create("ShellPiece");
        go->transform().SetPosition(position + out * height * 0.25f +
                                    glm::vec3(0, (up - 0.5f) * height * 0.6f, 0));
        go->transform().SetLocalScale(glm::vec3(0.7f + 0.6f * float(i % 3) / 2.0f));
        go->AddComponent<engine::MeshFilter>()->mesh = piece;
        go->AddComponent<engine::MeshRenderer>(material);
        auto* shard = go->AddComponent<ShellShard>();
        shard->velocity =
            out * (2.0f + 0.3f * float(i % 5)) * height + glm::vec3(0, (2.2f + 2.5f * up) * height, 0);
        shard->spin = glm::vec3(300 + 40 * (i % 4), 200 - 60 * (i % 3), 150 + 50 * (i % 5));
        // `position` is the egg's middle, so half a height below it is the egg's foot.
        shard->floor = position.y - height * 0.5f;
        shard->life = 1.1f + 0.1f * float(i % 4);
        _pieces.emplace_back(go);
    }
    engine::RenderSystem::PlayEffect("Hatching", position, 2.4f);
    engine::RenderSystem::PlayEffect("Hatching", position + glm::vec3(0, height * 0.4f, 0), 1.6f);
    engine::RenderSystem::ScreenShake(0.35f, 25, 0.12f);
    if (engine::Image* f = flash.get()) {
        f->color.a = 0.9f;
        engine::DOFade(*f, 0, 0.6f).SetEase(engine::Ease::OutQuad);
    }
    TimeManager::DelayCallBack(
        0.3f, [this] { ShowBanner(); }, engine::Ref<engine::Object>(this));
}

void HatchClimax::ShowBanner() {
    engine::GameObject* b = banner.get();
    // Without a banner the burst still plays in full; only the reveal is skipped.
    if (!b) return;
    const PlayerTable& player = PlayerTable::Instance();
    if (engine::Text* n = beastName.get()) uibuild::SetText(n, player.monsterName());
    if (engine::Text* r = beastRank.get()) uibuild::SetText(r, player.classInfo() + "  ·  第一只神兽");
    b->SetActive(true);
    // Starts at a tenth of full size; OutBack overshoots a little before settling at 1.
    b->transform().SetLocalScale(glm::vec3(0.1f));
    engine::DOScale(b->transform(), glm::vec3(1), 0.4f).SetEase(engine::Ease::OutBack);
}
