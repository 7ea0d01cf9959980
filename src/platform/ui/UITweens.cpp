/*
 * Builds tweens from a getter and a setter that reach the widget through a handle. Each tween also
 * gets the widget's game object as its target.
 */
#include "platform/ui/UITweens.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace engine {
namespace {
// The tween holds the widget through a handle, so a widget destroyed mid-tween is never touched.
template <class T>
Ref<T> Hold(T& widget) {
    return Ref<T>(&widget);
}
// The target is the game object, not the component. The handle checks in the getters and setters
// still matter when the component alone is removed.
Ref<Object> TargetOf(Component& c) { return Ref<Object>(static_cast<Object*>(c.gameObject())); }
}  // namespace

Tween DOColor(Graphic& graphic, glm::vec4 to, float duration) {
    Ref<Graphic> g = Hold(graphic);
    // The zero colour is only a stand-by value for a widget that is gone; the setter then writes
    // nothing.
    return engine::DOColor([g] { return g ? g->color : glm::vec4(0); },
                           [g](glm::vec4 c) {
                               if (g) g->color = c;
                           },
                           to, duration, TargetOf(graphic));
}

Tween DOFade(Graphic& graphic, float alpha, float duration) {
    Ref<Graphic> g = Hold(graphic);
    return DOFloat([g] { return g ? g->color.a : 0.0f; },
                   [g](float a) {
                       // Clamped so an overshooting curve or target cannot leave the range 0 to 1.
                       if (g) g->color.a = std::clamp(a, 0.0f, 1.0f);
                   },
                   alpha, duration, TargetOf(graphic));
}

Tween DOFillAmount(Image& image, float to, float duration) {
    Ref<Image> img = Hold(image);
    return DOFloat([img] { return img ? img->fillAmount : 0.0f; },
                   [img](float f) {
                       if (img) img->fillAmount = std::clamp(f, 0.0f, 1.0f);
                   },
                   to, duration, TargetOf(image));
}

}  // namespace engine
