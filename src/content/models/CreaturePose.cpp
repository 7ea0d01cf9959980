/*
 * Computes the pose of every part of a creature from a state name, a normalized time and a speed.
 * `PoseCreature` starts from rest poses, lets a `Poser` map the state to a motion and pile up
 * rotations, offsets and scales part by part, and does the same for the previous state during a
 * transition before blending the two. The result then overwrites the pose fields of the model's
 * parts. No pose carries over from one call to the next, so the same frame gives the same pose.
 * Motions accumulate, so a `Poser` needs a freshly reset vector and the order of its calls
 * matters.
 */
#include "content/models/CreaturePose.h"

#include <cmath>
#include <vector>

namespace {
using glm::quat;
using glm::vec3;
constexpr float kTau = 6.2831853f;

// The defaults are the rest pose: no offset, the identity quaternion (w comes first) and unit
// scale. Parts that a motion does not touch stay there.
struct PartPose {
    vec3 offset{0};
    quat rot{1, 0, 0, 0};
    vec3 scale{1};
};

// Forward is +z, so a positive angle here nods a head down and swings a hanging leg back; negative
// angles rear up and reach forward. In a product of these the right-hand factor acts first.
quat Rx(float deg) { return glm::angleAxis(glm::radians(deg), vec3(1, 0, 0)); }
quat Ry(float deg) { return glm::angleAxis(glm::radians(deg), vec3(0, 1, 0)); }
quat Rz(float deg) { return glm::angleAxis(glm::radians(deg), vec3(0, 0, 1)); }
// Eases from 0 at `a` to 1 at `b` with no speed at either end, and holds outside that range. `a`
// must be less than `b`, since their difference is the divisor.
float Smooth(float a, float b, float x) {
    const float t = glm::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// Rises over [a, b], holds, falls over [c, d].
float Pulse(float x, float a, float b, float c, float d) { return Smooth(a, b, x) * (1 - Smooth(c, d, x)); }
float Frac(float x) { return x - std::floor(x); }

enum class Motion {
    Idle,
    Alert,
    Gait,
    Fly,
    TakeOff,
    Land,
    Bite,
    Strike,
    Hurt,
    Die,
    Dizzy,
    Skill,
    Bellow,
    Hatch
};

// Names not listed here, "Idle_1" among them, fall back to the plain idle. Three states share the
// gait, and `Run` looks at the name again to tell them apart.
Motion MotionOf(std::string_view s) {
    if (s == "Idle_02") return Motion::Alert;
    if (s == "Walk_1" || s == "Run_1" || s == "Blend Tree") return Motion::Gait;
    if (s == "Fly_01") return Motion::Fly;
    if (s == "TakeOff") return Motion::TakeOff;
    if (s == "Land") return Motion::Land;
    if (s == "Atk_1") return Motion::Bite;
    if (s == "Atk_2") return Motion::Strike;
    if (s == "Hurt") return Motion::Hurt;
    if (s == "Die") return Motion::Die;
    if (s == "Dizzy") return Motion::Dizzy;
    if (s == "Skill") return Motion::Skill;
    if (s == "Bellow") return Motion::Bellow;
    if (s == "Hatch") return Motion::Hatch;
    return Motion::Idle;
}

class Poser {
  public:
    // Keeps references to the vector and the rig, so both must outlive the object; it is used as a
    // temporary for one `Run`.
    Poser(std::vector<PartPose>& b, const CreatureRig& r) : b(b), r(r), s(r.scale) {}

    void Run(std::string_view state, float nt, float speed) {
        const Motion m = MotionOf(state);
        // Loops use `nt`, which may run past 1; one-shot motions use `u`, so they hold their last
        // frame once the clip is over.
        const float u = glm::clamp(nt, 0.0f, 1.0f);  // one-shot clips
        if (r.kind == BodyKind::Egg) return Egg(m, nt, u);
        const bool airborne = m == Motion::Fly || m == Motion::TakeOff || m == Motion::Land;
        // Folding comes first because rotations accumulate: a later wing movement then starts from
        // the folded wing. Airborne states skip it and beat from the spread wings of the rest
        // pose.
        if (!airborne) FoldWings();
        switch (m) {
            case Motion::Idle:
                Idle(nt, false);
                break;
            case Motion::Alert:
                Idle(nt, true);
                break;
            case Motion::Gait: {
                // Walk_1 and Run_1 play their own clip; the blend tree picks the gait by speed.
                float amount = state == "Run_1" ? 1.0f : 0.0f;
                float weight = 1;
                if (state == "Blend Tree") {
                    // Up to speed 2.5 the gait is a pure walk, at 4.25 half a run, from 6 on a
                    // full run.
                    amount = Smooth(2.5f, 6.0f, speed);
                    weight = Smooth(0.05f, 1.5f, speed);
                }
                // Idle takes the share the gait leaves, so the two always add up to one. At speed
                // 1 the gait weighs about 0.73 and idle 0.27; standing still is all idle.
                if (weight < 1) Idle(nt, false, 1 - weight);
                Gait(nt, amount, weight);
                break;
            }
            case Motion::Fly:
                Fly(nt, 1);
                break;
            case Motion::TakeOff:
                // Beats 1.6 times as fast and 1.3 times as wide as level flight while the root
                // climbs, and the climb is held at the end.
                Fly(nt * 1.6f, 1.3f);
                Lift(Smooth(0, 1, u) * 0.3f);
                break;
            case Motion::Land:
                Fly(nt, 1 - Smooth(0.5f, 0.9f, u));
                // A short dip as the weight comes down, over by 0.9, when the wing beats have
                // faded out too.
                Lift(-Pulse(u, 0.45f, 0.6f, 0.65f, 0.9f) * 0.15f);
                break;
            case Motion::Bite:
                Bite(u);
                break;
            case Motion::Strike:
                Strike(u);
                break;
            case Motion::Hurt:
                Hurt(u);
                break;
            case Motion::Die:
                Die(u);
                break;
            case Motion::Dizzy:
                Dizzy(nt);
                break;
            case Motion::Skill:
                Skill(u);
                break;
            case Motion::Bellow:
                Bellow(u, nt);
                break;
            case Motion::Hatch:
                Idle(nt, false);
                break;
        }
    }

  private:
    std::vector<PartPose>& b;
    const CreatureRig& r;
    float s;

    // Lets motions address parts a creature lacks: `Rot`, `Off` and `Scale` all check here and
    // ignore an index outside the vector.
    bool Ok(int p) const { return p >= 0 && p < int(b.size()); }
    void Rot(int p, quat q) {
        // Multiplying on the right turns the part within the frame it already has, so swapping two
        // calls on one part can change the pose.
        if (Ok(p)) b[p].rot = b[p].rot * q;
    }
    // Offsets are in units of the rig's scale. Callers that start from `bodyHeight` or
    // `bodyLength` divide by `s` first, so the factor here cancels and the distance stays a
    // fraction of the body.
    void Off(int p, vec3 o) {
        if (Ok(p)) b[p].offset += o * s;
    }
    void Scale(int p, vec3 k) {
        if (Ok(p)) b[p].scale *= k;
    }
    void Lift(float metresPerScale) { Off(r.root, vec3(0, metresPerScale, 0)); }
    bool Winged() const { return !r.wingsL.empty(); }
    bool Legless() const { return r.legs.empty(); }

    void Chain(const std::vector<int>& chain, float amp, float freq, float t, float lag,
               bool vertical = false) {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            // A wave that travels down the chain, each link `lag` radians behind the one before.
            // With `freq` 0 and `lag` -1 it becomes a still curve, sin(i): 0, 0.84, 0.91, 0.14 for
            // the first four links, which the attacks shape through `amp` alone.
            const float a = amp * std::sin(kTau * (t * freq) - lag * float(i));
            Rot(chain[i], vertical ? Rx(a) : Ry(a));
        }
    }
    void Tails(float amp, float freq, float t) {
        // Each further tail runs 0.13 of a cycle ahead, so several tails do not sway in step.
        for (std::size_t k = 0; k < r.tails.size(); ++k) Chain(r.tails[k], amp, freq, t + 0.13f * k, 0.7f);
    }
    void Wings(float roll, float tipRoll) {
        // A positive roll raises both wings. The loop counts `wingsL` but indexes all four lists,
        // so a rig must keep them equally long.
        for (std::size_t j = 0; j < r.wingsL.size(); ++j) {
            Rot(r.wingsL[j], Rz(-roll));
            Rot(r.wingsR[j], Rz(roll));
            Rot(r.wingTipsL[j], Rz(-tipRoll));
            Rot(r.wingTipsR[j], Rz(tipRoll));
        }
    }
    // At rest a bird lays its wings along its back; a winged beast holds them half raised.
    void FoldWings() {
        if (!Winged()) return;
        for (std::size_t j = 0; j < r.wingsL.size(); ++j) {
            if (r.kind == BodyKind::Bird) {
                // Turned back along the flank and stood on edge, the feathers hanging down.
                const float stand = std::min(72.0f, r.wingFold);
                // The wing is first tipped on edge, by 72 degrees at most, and then swung 80
                // degrees back.
                Rot(r.wingsL[j], Ry(-80) * Rx(-stand));
                Rot(r.wingsR[j], Ry(80) * Rx(-stand));
                Rot(r.wingTipsL[j], Ry(-25));
                Rot(r.wingTipsR[j], Ry(25));
            } else {
                // The tips roll 70 degrees against the 40 of the raised wings, so they hang down
                // from them.
                Rot(r.wingsL[j], Ry(-35) * Rz(-40));
                Rot(r.wingsR[j], Ry(35) * Rz(40));
                Rot(r.wingTipsL[j], Rz(70));
                Rot(r.wingTipsR[j], Rz(-70));
            }
        }
    }
    // Breathing, tail sway and a slow look about.
    void Idle(float t, bool alert, float weight = 1) {
        // One breath per clip length. The head's look and the spine's sway take two, so the time
        // has to keep counting across loops; if it wrapped at 1 the head would look to one side
        // only.
        const float breathe = std::sin(kTau * t);
        // The chest swells across, not up: the legs hang from the body and must keep their feet down.
        Scale(r.body, vec3(1 + 0.03f * weight * breathe, 1, 1 + 0.015f * weight * breathe));
        Rot(r.head,
            Ry(weight * 10 * std::sin(kTau * t * 0.5f)) * Rx(weight * (alert ? 10.0f : -3 + 3 * breathe)));
        if (alert) {
            // Crouched: the body sinks and the legs fold (shorten) by as much, feet staying put.
            const float drop = 0.06f * weight * r.bodyHeight;
            // With a drop of 0.06 a leg 0.5 long is scaled to 0.88, which takes off the same 0.06.
            // Legs no longer than twice the drop are left alone, so none shrinks below half.
            Off(r.body, vec3(0, -drop / s, 0));
            for (const LegRig& leg : r.legs)
                if (leg.length > drop * 2) Scale(leg.part, vec3(1, 1 - drop / leg.length, 1));
            Rot(r.jaw, Rx(weight * (6 + 4 * breathe)));
        }
        Tails(weight * 8, 1, t);
        Chain(r.spine, weight * 6, 0.5f, t, 0.8f);
        Chain(r.snake, weight * 5, 0.5f, t, 0.6f);
        Chain(r.trunk, weight * 8, 0.5f, t, 0.5f, true);
        for (int f : r.finsL) Rot(f, Rz(-weight * 12 * breathe));
        for (int f : r.finsR) Rot(f, Rz(weight * 12 * breathe));
        // Bodies without legs hover gently as a whole; serpents are excepted.
        if (r.kind == BodyKind::Fish || (Legless() && r.kind != BodyKind::Serpent))
            Off(r.root, vec3(0, 0.05f * weight * breathe, 0));
    }
    // Legs swing in pairs of opposite phase; a quarter-cycle bounce of the body goes with each step.
    void Gait(float t, float run, float weight) {
        const float swing = weight * glm::mix(24.0f, 42.0f, run);
        const float cycle = t;
        for (const LegRig& leg : r.legs) {
            // `leg.phase` counts in cycles, so legs 0.5 apart swing in opposite directions.
            const float ph = kTau * (cycle + leg.phase);
            // Bent legs sweep about the vertical axis and lift only while the cosine is positive,
            // which is the half of the cycle when the sweep moves one way. The foot is therefore
            // raised going out and down coming back.
            if (leg.bent) {
                Rot(leg.part, Ry(swing * 0.8f * std::sin(ph)) *
                                  Rz(leg.side * weight * 14 * std::max(0.0f, std::cos(ph))));
            } else {
                Rot(leg.part, Rx(swing * std::sin(ph)));
            }
        }
        Rot(r.armL, Rx(-swing * 0.8f * std::sin(kTau * cycle)));
        Rot(r.armR, Rx(swing * 0.8f * std::sin(kTau * cycle)));
        // The absolute value gives two rises per cycle, at 0.25 and 0.75, and keeps the body from
        // sinking below its rest height.
        const float bob = std::abs(std::sin(kTau * cycle));
        // The rise is 2% of the body's height at a walk and 5% at a run.
        Off(r.body, vec3(0, weight * glm::mix(0.02f, 0.05f, run) * bob * r.bodyHeight / s, 0));
        Rot(r.body, Rx(weight * run * 4) * Rz(weight * 2 * std::sin(kTau * cycle)));
        Rot(r.head, Rx(weight * 4 * std::sin(kTau * cycle * 2)));
        Tails(weight * glm::mix(10.0f, 16.0f, run), 1, t);
        // Legless bodies travel in waves.
        Chain(r.spine, weight * glm::mix(18.0f, 26.0f, run), 1, t, 0.9f);
        Chain(r.snake, weight * 6, 1, t, 0.6f);
        Chain(r.trunk, weight * 10, 1, t, 0.5f, true);
        for (int f : r.finsL) Rot(f, Rz(-weight * 25 * std::sin(kTau * t)));
        for (int f : r.finsR) Rot(f, Rz(weight * 25 * std::sin(kTau * t)));
        if (r.kind == BodyKind::Fish) Rot(r.body, Ry(weight * 6 * std::sin(kTau * t + 1.2f)));
    }
    // Wing beats; legs tuck; wingless flyers swim through the air.
    void Fly(float t, float weight) {
        const float beat = std::sin(kTau * t);
        if (Winged()) {
            // At full weight the wings swing between -35 and 55 degrees. The tips follow 0.9
            // radians later, which makes the wing look supple.
            Wings(weight * (10 + 45 * beat), weight * 30 * std::sin(kTau * t - 0.9f));
            // Opposite in sign to the beat: the body is lowest when the wings are highest and
            // rises on the downstroke.
            Off(r.body, vec3(0, -weight * 0.06f * beat * r.bodyHeight / s, 0));
        }
        for (const LegRig& leg : r.legs)
            Rot(leg.part, leg.bent ? Rz(leg.side * weight * 25) : Rx(weight * 45));
        Rot(r.armL, Rx(weight * 30));
        Rot(r.armR, Rx(weight * 30));
        Rot(r.body, Rx(-weight * 6));
        Tails(weight * 10, 1, t);
        // Serpents wave up and down in the air; other spines wave sideways.
        Chain(r.spine, weight * 16, 1, t, 0.8f, r.kind == BodyKind::Serpent);
        Chain(r.snake, weight * 5, 1, t, 0.6f);
        for (int f : r.finsL) Rot(f, Rz(-weight * 30 * beat));
        for (int f : r.finsR) Rot(f, Rz(weight * 30 * beat));
        // Without wings to carry the movement, the whole creature floats up and down instead.
        if (!Winged()) Off(r.root, vec3(0, weight * 0.08f * beat, 0));
        if (r.shellL >= 0) {
            Rot(r.shellL, Rz(-weight * 40) * Rx(-weight * 15));
            Rot(r.shellR, Rz(weight * 40) * Rx(-weight * 15));
        }
    }
    // Wind-up (head back, jaw opening), lunge to the impact at half time (jaw snaps shut), recover.
    void Bite(float u) {
        // The three windows overlap so that one movement runs into the next. At 0.5, where the
        // attack event fires, the wind-up is over, the lunge is full and the jaw is down to about
        // 8 of its 38 degrees.
        const float wind = Pulse(u, 0.0f, 0.3f, 0.35f, 0.5f);
        const float lunge = Pulse(u, 0.3f, 0.48f, 0.6f, 0.95f);
        const float open = Pulse(u, 0.1f, 0.4f, 0.45f, 0.52f);
        Rot(r.head, Rx(-22 * wind + 18 * lunge));
        // The head reaches by the neck's bend and the body's lunge; it never slides off the neck.
        Off(r.head, vec3(0, 0, (0.04f * lunge - 0.02f * wind) * r.bodyLength / s));
        Rot(r.jaw, Rx(38 * open));
        Rot(r.pincerL, Rx(-35 * open));
        Rot(r.pincerR, Rx(-35 * open));
        Rot(r.body, Rx(-6 * wind + 10 * lunge));
        Off(r.body, vec3(0, 0, (0.2f * lunge - 0.06f * wind) * r.bodyLength / s));
        for (const LegRig& leg : r.legs)
            if (!leg.bent && leg.row == 0) Rot(leg.part, Rx(-12 * lunge));
        Rot(r.armL, Rx(-50 * lunge));
        Rot(r.armR, Rx(-50 * lunge));
        // Amplitude changes with time while the curve itself is still: the spine bends back in the
        // wind-up and over in the lunge.
        Chain(r.spine, -14 * wind + 10 * lunge, 0, 0, -1, true);
        Chain(r.trunk, -30 * wind + 20 * lunge, 0, 0, -1, true);
        Tails(6, 2, u);
        if (r.kind == BodyKind::Fish) Rot(r.body, Rx(-8 * wind + 6 * lunge));
    }
    // The second blow: pounce, smash, pincers, sting or the companion serpent's strike.
    void Strike(float u) {
        // The blow is full from 0.52, in step with the attack event of "Atk_2", while about a
        // fifth of the raise is still fading out.
        const float raise = Pulse(u, 0.0f, 0.35f, 0.45f, 0.55f);
        const float hit = Pulse(u, 0.42f, 0.52f, 0.62f, 0.95f);
        // Tested before the kind, so a creature with a companion serpent always strikes with it
        // and keeps its own body almost still. Every branch returns; the kinds not named end up in
        // the quadruped pose.
        if (!r.snake.empty()) {
            // The serpent rears back and strikes forward past the head.
            for (std::size_t i = 0; i + 1 < r.snake.size(); ++i)
                Rot(r.snake[i], Rx(-10 * raise + 14 * hit) * Ry(-6 * hit));
            // The last link moves about twice as far as the others, so the loop above stops one
            // short of it.
            Rot(r.snake.back(), Rx(-20 * raise + 25 * hit));
            Rot(r.head, Rx(-8 * raise));
            return;
        }
        bool sting = false;
        // A tail of four or more parts counts as a sting. Crabs then strike with their tails;
        // insects do so only when the rig also has a `rear` part.
        for (const auto& tail : r.tails) sting = sting || tail.size() >= 4;
        if (r.kind == BodyKind::Crab || r.kind == BodyKind::Insect) {
            if (sting && (r.kind == BodyKind::Crab || r.rear >= 0)) {
                for (const auto& tail : r.tails)
                    for (std::size_t i = 0; i < tail.size(); ++i) Rot(tail[i], Rx(-8 * raise + 16 * hit));
            }
            Rot(r.armL, Ry(-20 * raise + 25 * hit) * Rx(-25 * raise));
            Rot(r.armR, Ry(20 * raise - 25 * hit) * Rx(-25 * raise));
            Rot(r.pincerL, Rx(-40 * raise));
            Rot(r.pincerR, Rx(-40 * raise));
            Rot(r.jaw, Rx(25 * raise));
            Rot(r.body, Rx(-8 * raise + 8 * hit));
            return;
        }
        if (r.kind == BodyKind::Serpent || r.kind == BodyKind::Fish) {
            // A whip of the body and tail.
            Rot(r.body, Ry(-25 * raise + 35 * hit));
            // Spine and tail swing one way with the raise and lash back further the other way on
            // the hit.
            Chain(r.spine, 30 * raise - 40 * hit, 0, 0, -1);
            for (const auto& tail : r.tails)
                for (int p : tail) Rot(p, Ry(30 * raise - 45 * hit));
            Rot(r.jaw, Rx(30 * raise));
            return;
        }
        if (r.kind == BodyKind::Biped) {
            // Both arms up and down in a smash.
            Rot(r.armL, Rx(-150 * raise + 60 * hit));
            Rot(r.armR, Rx(-150 * raise + 60 * hit));
            Rot(r.body, Rx(-10 * raise + 18 * hit));
            Rot(r.jaw, Rx(25 * raise));
            Off(r.root, vec3(0, 0.05f * raise * r.bodyHeight / s, 0));
            return;
        }
        if (r.kind == BodyKind::Bird) {
            Wings(50 * raise - 20 * hit, 20 * raise);
            Rot(r.head, Rx(-25 * raise + 40 * hit));
            Rot(r.jaw, Rx(25 * raise));
            Rot(r.body, Rx(-12 * raise + 12 * hit));
            return;
        }
        // Quadrupeds rear up and come down on the prey with the front paws.
        Rot(r.body, Rx(-24 * raise + 12 * hit));
        Off(r.body, vec3(0, (0.25f * raise) * r.bodyHeight / s, 0.1f * hit * r.bodyLength / s));
        // The hind legs turn 20 degrees against the body's -24, so they stay nearly upright under
        // a rearing body, while the front legs reach forward.
        for (const LegRig& leg : r.legs) {
            if (leg.row == 0)
                Rot(leg.part, Rx(-70 * raise + 40 * hit));
            else
                Rot(leg.part, Rx(20 * raise));
        }
        Rot(r.head, Rx(-10 * raise + 20 * hit));
        // The jaw has its own window: widest from 0.45 to 0.5 and shut by 0.6, just after the hit.
        Rot(r.jaw, Rx(32 * Pulse(u, 0.2f, 0.45f, 0.5f, 0.6f)));
        Wings(40 * raise, 0);
        Tails(15, 2, u);
    }
    void Hurt(float u) {
        // The flinch is sharp, full by 0.15, and eases off over the rest of the clip. Everything
        // below scales with it, so the pose ends where it began.
        const float k = Pulse(u, 0.0f, 0.15f, 0.3f, 1.0f);
        // `u * 40` is in radians, a little over six shakes across the clip, dying away with `k`.
        Rot(r.body, Rx(-12 * k) * Rz(6 * k * std::sin(u * 40)));
        Off(r.body, vec3(0, 0, -0.12f * k * r.bodyLength / s));
        Rot(r.head, Rx(-18 * k) * Ry(10 * k));
        Rot(r.jaw, Rx(20 * k));
        Scale(r.body, vec3(1 - 0.05f * k, 1 - 0.07f * k, 1));
        Tails(20 * k, 3, u);
        Chain(r.spine, 15 * k, 2, u, 0.7f);
        Wings(30 * k, 10 * k);
    }
    // Falls onto its side (fish turn belly up), legs stiff, head lolls.
    void Die(float u) {
        // Down by 0.7 of the clip; after that the pose no longer changes, so the corpse lies
        // still.
        const float fall = Smooth(0.0f, 0.7f, u);
        const bool belly = r.kind == BodyKind::Fish;
        const float roll = belly ? 160.0f : 88.0f;
        Rot(r.root, Rz(roll * fall));
        const float ground = r.bodyHeight / s;
        // Keep the body on the ground after the turn: its centre comes to rest about half its height up.
        const float rest = r.kind == BodyKind::Serpent ? 0.1f : 0.45f;
        const vec3 centre(0, ground, 0);
        const vec3 turned = Rz(roll * fall) * centre;
        // Turning about the root swings a point at body height h to about 0.03h after 88 degrees;
        // the offset lifts it to 0.45h, or 0.1h for a serpent. It also takes back half of the
        // sideways swing. The fish's 160 degrees put the point at -0.94h, so it is raised by
        // 1.39h.
        Off(r.root, vec3(-turned.x * fall * 0.5f, (rest * ground - turned.y) * fall, 0) * (1.0f));
        for (const LegRig& leg : r.legs)
            Rot(leg.part, leg.bent ? Rz(-leg.side * 30 * fall) : Rx((leg.row == 0 ? -20 : 20) * fall));
        Rot(r.head, Rx(25 * fall) * Rz(-15 * fall));
        Rot(r.jaw, Rx(18 * fall));
        Chain(r.spine, 10 * fall, 0, 0, -1);
        for (const auto& tail : r.tails)
            for (int p : tail) Rot(p, Rx(8 * fall));
        Wings(-20 * fall, 10 * fall);
        for (int p : r.snake) Rot(p, Rx(6 * fall));
    }
    void Dizzy(float t) {
        const float a = kTau * t;
        // Sine and cosine are a quarter cycle apart, so the head rolls round in a circle rather
        // than rocking along a line.
        Rot(r.head, Rz(14 * std::sin(a)) * Rx(10 * std::cos(a)));
        Rot(r.body, Rz(7 * std::sin(a + 0.5f)));
        Rot(r.jaw, Rx(12));
        for (const LegRig& leg : r.legs)
            Rot(leg.part, leg.bent ? Rz(leg.side * 10) : Rz(leg.side * 8 + 4 * std::sin(a)));
        Tails(6, 1, t);
        Chain(r.spine, 12, 1, t, 0.5f);
        // A negative roll lets the wings droop below their folded position.
        Wings(-15, 20);
    }
    // Rears up, gathers, then releases at 0.6 (the projectile goes at that moment).
    void Skill(float u) {
        // The rise fades over the same stretch, 0.55 to 0.65, in which the slam builds. At 0.6
        // both stand at one half, the middle of the swing forward.
        const float rise = Pulse(u, 0.0f, 0.4f, 0.55f, 0.65f);
        const float slam = Pulse(u, 0.55f, 0.65f, 0.75f, 1.0f);
        Rot(r.body, Rx(-20 * rise + 12 * slam));
        Off(r.body, vec3(0, 0.2f * rise * r.bodyHeight / s, 0));
        Rot(r.head, Rx(-25 * rise + 20 * slam));
        // Fully open from 0.55 to 0.7, so the mouth is wide at the moment of release.
        Rot(r.jaw, Rx(35 * Pulse(u, 0.3f, 0.55f, 0.7f, 0.9f)));
        for (const LegRig& leg : r.legs)
            if (!leg.bent && leg.row == 0) Rot(leg.part, Rx(-50 * rise + 30 * slam));
        Rot(r.armL, Rx(-140 * rise + 100 * slam));
        Rot(r.armR, Rx(-140 * rise + 100 * slam));
        Rot(r.pincerL, Rx(-45 * rise));
        Rot(r.pincerR, Rx(-45 * rise));
        Wings(60 * rise - 30 * slam, 30 * rise);
        Chain(r.spine, -12 * rise, 0, 0, -1, true);
        for (const auto& tail : r.tails)
            for (int p : tail) Rot(p, Rx(-12 * rise + 10 * slam));
    }
    // A roar: head thrown up, jaw wide, chest swelling; bipeds beat their chest.
    void Bellow(float u, float t) {
        const float k = Pulse(u, 0.0f, 0.25f, 0.8f, 1.0f);
        // A fast tremble of at most 1.5 degrees on top of the raised head; `k` takes it to zero at
        // both ends of the clip.
        const float shake = std::sin(t * 60) * 1.5f * k;
        Rot(r.head, Rx(-32 * k + shake));
        Rot(r.jaw, Rx(40 * k));
        Rot(r.body, Rx(-8 * k));
        Scale(r.body, vec3(1 + 0.05f * k));
        if (r.kind == BodyKind::Biped) {
            // Four beats per clip. The arms use 0.5 plus and 0.5 minus half the beat, so one is
            // fully in when the other is fully out.
            const float beat = std::sin(kTau * u * 4);
            Rot(r.armL, Rx(-70 * k) * Ry(-40 * k * (0.5f + 0.5f * beat)));
            Rot(r.armR, Rx(-70 * k) * Ry(40 * k * (0.5f - 0.5f * beat)));
        }
        Wings(50 * k, 20 * k);
        Tails(12 * k, 3, u);
        Chain(r.spine, -10 * k, 0, 0, -1, true);
    }
    // Moves only the shell and its cap, since the legs, wings and head of the other kinds play no
    // part. Motions without a case here just rock the egg slowly.
    void Egg(Motion m, float nt, float u) {
        const int shell = r.body;
        switch (m) {
            case Motion::Hurt: {
                // Starts at full strength with no build-up, holds until 0.2 and then fades.
                const float k = 1 - Smooth(0.2f, 1.0f, u);
                Rot(shell, Rz(12 * k * std::sin(u * 50)));
                Scale(shell, vec3(1 + 0.05f * k, 1 - 0.06f * k, 1 + 0.05f * k));
                break;
            }
            case Motion::Hatch: {
                const float grow = Frac(nt);
                // The rocking grows from 4 to 14 degrees within each loop and then starts over.
                // Three whole swings fit in a loop, so the sine is zero at the restart and the egg
                // does not jump.
                Rot(shell, Rz((4 + 10 * grow) * std::sin(kTau * nt * 3)) * Rx(4 * std::sin(kTau * nt * 2)));
                // Only the positive half of the sine counts, so the cap lifts off and settles but
                // never sinks into the shell.
                Off(r.eggTop, vec3(0, 0.02f * grow * std::max(0.0f, std::sin(kTau * nt * 6)), 0));
                break;
            }
            case Motion::Die: {
                // The cap springs off and tips over; the lower shell settles.
                const float pop = Smooth(0.0f, 0.5f, u);
                // In fractions of the body's length: the cap hops 0.35 up while sliding 0.25
                // aside, and comes to rest 0.05 above its old place.
                Off(r.eggTop, vec3(0.25f * pop, 0.35f * Pulse(u, 0.0f, 0.35f, 0.6f, 1.0f) + 0.05f * pop, 0) *
                                  (r.bodyLength / s));
                Rot(r.eggTop, Rz(-100 * pop));
                Rot(shell, Rz(6 * (1 - pop) * std::sin(u * 30)));
                break;
            }
            default:
                Rot(shell, Rz(3 * std::sin(kTau * nt * 0.5f)));
                break;
        }
    }
};

// Mixes `b` into `a` in place: a weight of 0 keeps `a`, 1 gives `b`. Both must hold the same
// number of parts. Rotations use slerp so that they turn evenly.
void Blend(std::vector<PartPose>& a, const std::vector<PartPose>& b, float wb) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i].offset = glm::mix(a[i].offset, b[i].offset, wb);
        a[i].rot = glm::slerp(a[i].rot, b[i].rot, wb);
        a[i].scale = glm::mix(a[i].scale, b[i].scale, wb);
    }
}
}  // namespace

void PoseCreature(engine::Model& model, const CreatureRig& rig, const PoseFrame& frame) {
    // Kept between calls to reuse their memory, one pair per thread so that threads can pose
    // creatures at the same time.
    static thread_local std::vector<PartPose> now, before;
    // Resets every part; without it the last creature's rotations would be built upon.
    now.assign(model.parts.size(), PartPose{});
    Poser(now, rig).Run(frame.state, frame.normalizedTime, frame.speed);
    // `weight` is the share of the current state. Once it reaches 1, or with no previous state,
    // the second pose is not computed.
    if (!frame.previous.empty() && frame.weight < 1) {
        before.assign(model.parts.size(), PartPose{});
        Poser(before, rig).Run(frame.previous, frame.previousTime, frame.speed);
        Blend(before, now, glm::clamp(frame.weight, 0.0f, 1.0f));
        // The blend was written into `before`; swapping hands it to `now` without copying the
        // parts.
        now.swap(before);
    }
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        model.parts[i].poseOffset = now[i].offset;
        // Long products of quaternions drift from unit length, which would distort the part, so
        // the length is restored here.
        model.parts[i].poseRotation = glm::normalize(now[i].rot);
        model.parts[i].poseScale = now[i].scale;
    }
}
