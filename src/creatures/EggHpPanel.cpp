/*
 * Starts both fills full and writes the name if a label is set.
 */
#include "creatures/EggHpPanel.h"

#include "platform/ui/Text.h"

void EggHpPanel::Start() { FillBoth(); }

void EggHpPanel::InitData(const std::string& name) {
    if (engine::Text* t = Name.get()) t->SetText(name);
}
