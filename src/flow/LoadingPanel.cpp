/*
 * Draws a story and a tip independently from the shared settings; an empty list or an absent text
 * field leaves that part of the screen as it was.
 */
#include "flow/LoadingPanel.h"

#include "flow/OtherSetting.h"
#include "platform/random/Random.h"
#include "platform/ui/Text.h"

void LoadingPanel::OnEnable() {
    const OtherSetting& tuning = OtherSetting::Instance();
    const auto& stories = tuning.Stories;
    const auto& tips = tuning.Tips;
    if (engine::Text* t = title.get(); t && !stories.empty())
        t->SetText(stories[engine::Random::Range(0, static_cast<int>(stories.size()))]);
    if (engine::Text* t = tip.get(); t && !tips.empty())
        t->SetText("Tips:" + tips[engine::Random::Range(0, static_cast<int>(tips.size()))]);
}
