#include "creatures/EffectCtrl.h"

#include "platform/object/GameObject.h"

void EffectCtrl::Awake() { CaptureScale(); }

// Content may set the flags after adding the component, so the first showing captures too.
void EffectCtrl::CaptureScale() {
    if (_captured || !isGroundFire) return;
    oriScale = transform().localScale();
    _captured = true;
}

void EffectCtrl::OnEnable() {
    CaptureScale();
    StartSequence(Recycle());
    if (isGroundFire) transform().SetLocalScale(oriScale);
    if (isDizzy) transform().SetLocalScale(glm::vec3(1));
}

engine::Sequence EffectCtrl::Recycle() {
    co_await engine::WaitForSeconds{lifeTime};
    if (isGroundFire)
        StartSequence(GroundFire());
    else
        engine::GameObject::Destroy(gameObject());
}

engine::Sequence EffectCtrl::GroundFire() {
    for (int step = 0; step < 20; ++step) {  // 0.1 s each: 2 s in all
        co_await engine::WaitForSeconds{0.1f};
        transform().SetLocalScale(transform().localScale() * 0.9f);
    }
    engine::GameObject::Destroy(gameObject());
}
