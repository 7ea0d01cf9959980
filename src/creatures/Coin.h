#pragma once
// Coin: the coin counter label. Shows the stored coin count each time it is enabled and on every
// "UpdateCoin". Its teardown (the scene ending) empties the event bus, as the HUD's does.
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace engine {
class Text;
}

class Coin : public engine::Component {
  public:
    engine::Ref<engine::Text> CoinText;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Show();
};
