#pragma once
// MoreScript: the "more games" button.
#include "platform/object/Component.h"

class MoreScript : public engine::Component {
  public:
    void clickMore();
};
