/*
 * Starts the bar hidden with both fills at 1, so the first ShowEnemyInfo reveals it and counts
 * down from full.
 */
#include "creatures/HeadHPPanel.h"

#include "platform/ui/Text.h"

std::string HeadHPPanel::LabelOf(int lv, const std::string& name) {
    return "Lv" + std::to_string(lv) + " " + name;
}

void HeadHPPanel::Start() {
    SetShown(false);
    FillBoth();
}

void HeadHPPanel::InitData(int lv, const std::string& name) {
    if (engine::Text* t = LvAndName.get()) t->SetText(LabelOf(lv, name));
}

void HeadHPPanel::HideHeadPanel() { SetShown(false); }
