#pragma once
// Easing curves by name ("Linear", "InQuad", "OutBack", ...). The default is OutQuad.
#include <string_view>

namespace engine {

// clang-format off
enum class Ease {
    Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce, InElastic, OutElastic, InOutElastic,
};
// clang-format on

// Unknown names give the default (OutQuad); `known`, when given, says whether the name was found.
Ease EaseByName(std::string_view name, bool* known = nullptr);
// t in [0, 1] -> eased progress (0 at 0, 1 at 1; Back and Elastic overshoot in between).
float Evaluate(Ease ease, float t);

}  // namespace engine
