#include "platform/render/ModelRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace engine {

void ModelRenderer::SetPoseInput(std::string state, float normalizedTime, float time, float speed) {
    _state = std::move(state);
    _normalizedTime = normalizedTime;
    _time = time;
    _speed = speed;
}

PoseInput ModelRenderer::poseInput() const {
    PoseInput in;
    in.state = _state;
    in.normalizedTime = _normalizedTime;
    in.time = _time;
    in.speed = _speed;
    return in;
}

void ModelRenderer::ApplyPose() {
    _model.ResetPose();
    if (pose) pose(_model, poseInput());
}

void ModelRenderer::OnEnable() { RenderRegistry<ModelRenderer>::Add(this); }
void ModelRenderer::OnDisable() { RenderRegistry<ModelRenderer>::Remove(this); }

}  // namespace engine
