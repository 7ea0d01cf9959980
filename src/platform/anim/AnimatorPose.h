#pragma once
// What a procedural model is posed from each frame: the animation controller's state, its time, the
// state it is fading out of, and the controller's parameters. Filled by Animator::pose().
//
// Contract
// - Header only and standard library only, so the renderer can take it without linking animation.
// - The renderer's PoseInput is this type: ModelRenderer::SetPose keeps a copy for its pose hook.
// - Every string_view points into the animator's controller (state, clip and parameter names);
//   `parameters` points into the animator. Valid until that animator changes controller or is
//   destroyed: read it inside the pose call, do not keep it.
// - normalizedTime counts clip lengths since the state started: 2.25 is a quarter into the third
//   pass of a looping clip. A clip that does not loop holds its last pose past 1 (see phase()).
// - `time` is clip seconds since the state started (normalizedTime x length), which equals real
//   seconds at speed 1.
// - clips: one entry of weight 1 for a plain state; for a blend tree the two neighbouring clips of
//   the blend parameter, weights summing to 1 (the second has weight 0 and an empty name at an end).
// - During a cross-fade `previous` is the state being left and `weight` the share of `state`
//   (rising from 0 to 1); otherwise previous.state is empty and weight is 1.
#include <cmath>
#include <span>
#include <string_view>

namespace engine {

struct PoseClipWeight {
    std::string_view clip;
    float weight = 0;
};

struct PoseParameter {
    std::string_view name;
    float value = 0;  // a bool reads 0 or 1
    bool isBool = false;
};

// Where one state stands.
struct PoseState {
    std::string_view state;
    float normalizedTime = 0;
    float time = 0;
    float length = 0;  // seconds
    bool loop = false;
    PoseClipWeight clips[2];

    // 0..1 through the current pass: the fraction for looping clips, clamped to 1 otherwise.
    float phase() const { return PhaseOf(normalizedTime, loop); }
    static float PhaseOf(float normalizedTime, bool loop) {
        if (normalizedTime <= 0) return 0;
        if (!loop) return normalizedTime < 1 ? normalizedTime : 1;
        return normalizedTime - std::floor(normalizedTime);
    }
};

struct AnimatorPose {
    // The state now playing (the destination of a cross-fade); e.g. "Idle_1", "Walk_1", "Atk_1", "Die".
    std::string_view state;
    float normalizedTime = 0;
    float time = 0;
    float speed = 1;  // the animator's playback speed
    float length = 0;
    bool loop = false;
    PoseClipWeight clips[2];

    PoseState previous;
    float weight = 1;

    std::span<const PoseParameter> parameters;

    float phase() const { return PoseState::PhaseOf(normalizedTime, loop); }
    bool fading() const { return !previous.state.empty(); }
    // Parameter values by name; 0 / false when the controller has no such parameter.
    float GetFloat(std::string_view name) const {
        for (const PoseParameter& p : parameters)
            if (p.name == name) return p.value;
        return 0;
    }
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
};

}  // namespace engine
