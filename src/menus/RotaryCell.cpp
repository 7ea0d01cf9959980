/*
 * Switches a wheel cell's two effect lists on or off; `all` passes both tests, so one call covers
 * both, and empty references are skipped.
 */
#include "menus/RotaryCell.h"

namespace {
void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& list, bool show) {
    for (const auto& r : list)
        if (engine::GameObject* go = r.get()) go->SetActive(show);
}
}  // namespace

void RotaryCell::ShowEff(EffType efftype, bool isShow) {
    if (efftype == EffType::turn || efftype == EffType::all) ShowAll(turnEff, isShow);
    if (efftype == EffType::select || efftype == EffType::all) ShowAll(seletEff, isShow);
}
