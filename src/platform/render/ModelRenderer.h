#pragma once
// Draws a posed procedural Model at the object's transform.
//
// Each frame, before drawing, the renderer resets the pose and calls `pose(model, input)` with the
// last pose the animation controller set (SetPose with the animator's whole pose, or SetPoseInput with
// a state and times only), then draws every visible part at its posed matrix. The renderer keeps its
// own copy of the names the pose points at, so the input stays valid whatever happens to the animator.
// The Model is this renderer's own copy (meshes and materials shared as the Model says); write to
// model() to recolour or hide parts.
#include <functional>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/render/Model.h"

namespace engine {

class ModelRenderer final : public Component {
  public:
    using PoseFunction = std::function<void(Model&, const PoseInput&)>;

    ModelRenderer() = default;
    explicit ModelRenderer(Model m, PoseFunction p = {}) : pose(std::move(p)), _model(std::move(m)) {}

    Model& model() { return _model; }
    void SetModel(Model m) { _model = std::move(m); }
    PoseFunction pose;

    void SetPose(const AnimatorPose& pose);
    // A plain state: no fade, no clips, no parameters.
    void SetPoseInput(std::string state, float normalizedTime, float time = 0, float speed = 1);
    // Points into this renderer; valid until the next SetPose or SetPoseInput.
    PoseInput poseInput() const;
    // Resets and re-poses the model from the current input (the render system calls it each frame).
    void ApplyPose();

    void OnEnable() override;
    void OnDisable() override;

  private:
    Model _model;
    AnimatorPose _pose;  // its names are re-pointed at the copies below by poseInput()
    std::string _state, _previous, _clips[2], _previousClips[2];
    std::vector<std::string> _parameterNames;
    std::vector<PoseParameter> _parameters;
};

}  // namespace engine
