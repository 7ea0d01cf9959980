#pragma once
// Tweens of interface values: a graphic's colour and opacity, an image's fill amount. Each ends
// quietly when the widget's object is gone, like every tween with a target.
#include "platform/tween/Tween.h"

namespace engine {

class Graphic;
class Image;

Tween DOColor(Graphic& graphic, glm::vec4 to, float duration);
// Opacity only (the colour's alpha); the colour itself stays.
Tween DOFade(Graphic& graphic, float alpha, float duration);
Tween DOFillAmount(Image& image, float to, float duration);

}  // namespace engine
