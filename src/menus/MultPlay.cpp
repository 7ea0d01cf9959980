/*
 * Queues the whole timeline of a skill effect at once when its object is enabled, as delayed calls
 * that share this component as owner. The monster id picks the branch: one shows and then hides
 * stage objects, the other repeats a damage check on the first stage.
 */
#include "menus/MultPlay.h"

#include "core/TimeManager.h"
#include "platform/anim/Animator.h"
#include "player/PlayerCtrl.h"
#include "player/SkillDamage.h"
#include "progression/PlayerTable.h"

void MultPlay::Stage(std::size_t index, bool shown) {
    if (index < SkillCounts.size() && SkillCounts[index]) SkillCounts[index]->SetActive(shown);
}

void MultPlay::OnEnable() {
    Stage(0, true);
    engine::Ref<MultPlay> self(this);
    const engine::Ref<engine::Object> owner(this);
    if (PlayerTable::Instance().monsterId != kXuanwu) {
        TimeManager::DelayCallBack(
            interval, [self] { self->Stage(1, true); }, owner);
        TimeManager::DelayCallBack(
            2 * interval, [self] { self->Stage(2, true); }, owner);
        // With the default interval of 0.3 the stages appear at 0, 0.3 and 0.6 s and hide together
        // at 2.6 s.
        TimeManager::DelayCallBack(
            2 * interval + 2.0f,
            [self] {
                for (std::size_t i = 0; i < 3; ++i) self->Stage(i, false);
            },
            owner);
        return;
    }
    TimeManager::DelayCallBack(
        6.0f,
        [] {
            if (PlayerCtrl::Instance)
                if (engine::Animator* a = PlayerCtrl::Instance->animator()) a->Play("Blend Tree");
        },
        owner);
    for (int i = 0; i < 6; ++i)
        TimeManager::DelayCallBack(
            0.8f + float(i),
            [self] {
                // Looked up again at each strike, so an empty list or a lost stage skips that
                // strike.
                engine::GameObject* stage = self->SkillCounts.empty() ? nullptr : self->SkillCounts[0].get();
                if (SkillDamage* damage = stage ? stage->GetComponent<SkillDamage>() : nullptr)
                    damage->SkillDamageCheck(0.5f);
            },
            owner);
}
