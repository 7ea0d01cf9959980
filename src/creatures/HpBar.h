#pragma once
// The health bar that floats over a creature's head: a health fill, a trailing "hurt" fill that
// catches up over a second, and a label. Base of the monsters' and bosses' HeadHPPanel and of the
// eggs' and claws' EggHpPanel.
//
// Contract
// - The component sits on the creature's bar holder (its "hpPanel" child); the widgets it drives
//   (`bar` with the `hp` and `hurt` images and the label) are drawn on the head bars' screen canvas
//   and built by content. The bar is drawn while it is shown and the holder is active, over the
//   holder's point on screen (not behind the camera), a little smaller far away.
// - ShowEnemyInfo(fraction): `fraction` of the full bar was just lost (negative heals; -1 refills).
//   It shows the bar, lowers the health fill at once (clamped to 0..1), tweens the hurt fill to it
//   over 1 s (out-cubic) and hides the bar when the health fill reaches 0.
// - Destroying the holder destroys the widgets.
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class HpBar : public engine::Component {
  public:
    engine::Ref<engine::GameObject> bar;  // the drawn bar, under the head bars' canvas
    engine::Ref<engine::Image> hp, hurt;

    void ShowEnemyInfo(float hp);
    bool isShown() const { return _shown; }
    float hpFill() const;
    float hurtFill() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

  protected:
    void SetShown(bool shown);
    void FillBoth();
    bool _shown = true;

  private:
    void Place();
    engine::Tween _hurtTween;
};
