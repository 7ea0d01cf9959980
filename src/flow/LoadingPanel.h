#pragma once
// LoadingPanel: fills a loading screen with a random story and a random tip each time it is shown.
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace engine {
class Text;
}

class LoadingPanel : public engine::Component {
  public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> tip;

    void OnEnable() override;
};
