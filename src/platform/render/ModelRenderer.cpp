/*
 * Copies the animator's pose, names included, and hands it to the pose hook each time ApplyPose()
 * runs. While enabled, the component sits in the registry RenderSystem walks.
 */
#include "platform/render/ModelRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace engine {

void ModelRenderer::SetPose(const AnimatorPose& pose) {
    _pose = pose;
    _state.assign(pose.state);
    _previous.assign(pose.previous.state);
    for (int i = 0; i < 2; ++i) {
        _clips[i].assign(pose.clips[i].clip);
        _previousClips[i].assign(pose.previous.clips[i].clip);
    }
    _parameterNames.assign(pose.parameters.size(), {});
    _parameters.assign(pose.parameters.begin(), pose.parameters.end());
    // Both vectors are filled before any view is taken, so no later growth can move a name.
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        // Copy the text before re-pointing the name, which still refers to the caller's string
        // here.
        _parameterNames[i].assign(_parameters[i].name);
        _parameters[i].name = _parameterNames[i];
    }
}

void ModelRenderer::SetPoseInput(std::string state, float normalizedTime, float time, float speed) {
    AnimatorPose pose;
    pose.state = state;
    pose.normalizedTime = normalizedTime;
    pose.time = time;
    pose.speed = speed;
    // `state` outlives this call, and SetPose keeps its own copy.
    SetPose(pose);
}

PoseInput ModelRenderer::poseInput() const {
    // The names inside _pose still refer to the caller's strings, so every one is replaced before
    // the input leaves.
    PoseInput in = _pose;
    in.state = _state;
    in.previous.state = _previous;
    for (int i = 0; i < 2; ++i) {
        in.clips[i].clip = _clips[i];
        in.previous.clips[i].clip = _previousClips[i];
    }
    in.parameters = _parameters;
    return in;
}

void ModelRenderer::ApplyPose() {
    // Without the reset, a hook that adds to offsets would drift frame by frame; without a hook
    // the model stays at rest.
    _model.ResetPose();
    if (pose) pose(_model, poseInput());
}

void ModelRenderer::OnEnable() { RenderRegistry<ModelRenderer>::Add(this); }
void ModelRenderer::OnDisable() { RenderRegistry<ModelRenderer>::Remove(this); }

}  // namespace engine
