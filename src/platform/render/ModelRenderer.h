#pragma once
// Draws a posed procedural Model at the object's transform.
//
// Each frame, before drawing, the renderer resets the pose and calls `pose(model, input)` with the
// last pose input the animation controller set (SetPoseInput), then draws every visible part at its
// posed matrix. The Model is this renderer's own copy (meshes and materials shared as the Model
// says); write to model() to recolour or hide parts.
#include <functional>
#include <string>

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

    void SetPoseInput(std::string state, float normalizedTime, float time = 0, float speed = 1);
    PoseInput poseInput() const;
    // Resets and re-poses the model from the current input (the render system calls it each frame).
    void ApplyPose();

    void OnEnable() override;
    void OnDisable() override;

  private:
    Model _model;
    std::string _state;
    float _normalizedTime = 0, _time = 0, _speed = 1;
};

}  // namespace engine
