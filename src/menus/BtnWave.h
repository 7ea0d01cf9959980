#pragma once
// BtnWave: a ripple on a button. Each press (and PlayAni) adds a copy of the template "UI/WaveUi" to
// the button: a square as large as the button's longer side, tinted waveColor, growing from nothing
// to full size while it fades out over AnimatorTime, then destroyed. Rapid presses make one ripple
// each; a ripple whose button is gone ends quietly.
#include "platform/object/Component.h"
#include "platform/ui/PointerEvents.h"

namespace engine {
class RectTransform;
}

class BtnWave : public engine::Component, public engine::IPointerDownHandler {
  public:
    static constexpr const char* kTemplate = "UI/WaveUi";

    float AnimatorTime = 0.5f;
    glm::vec4 waveColor{1, 1, 1, 150.0f / 255.0f};
    engine::Ref<engine::RectTransform> rectTrans;
    engine::Ref<engine::RectTransform> imageRect;

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void PlayAni();
};
