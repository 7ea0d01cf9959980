#pragma once
// The body plan of one creature: what its procedural model is made of. Read from assets/models/*.json
// (see BodyPlanReader.h), keyed by the creature's Chinese name ("爪蛙", "玄武", "熔岩蛋").
//
// Units: metres at the creature's own scale 1 (the whole model is then scaled by `size`); angles in
// degrees; colours linear RGBA 0..1 (written "#rrggbb" in the files). The model faces +z, y up, and
// stands on y = 0. A feature whose `count` (or size) is 0 is absent.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

enum class BodyKind { Quadruped, Biped, Bird, Serpent, Fish, Crab, Insect, Egg };

struct BodyPart {
    float length = 0, width = 0, height = 0;
    glm::vec4 color{1};
    std::optional<glm::vec4> belly;  // underside colour
};

struct EyePlan {
    int count = 2;
    float size = 0.06f;
    glm::vec4 color{0.1f, 0.1f, 0.1f, 1};
    bool glow = false;
    float spread = 0.5f;  // fraction of the head's half width
};

struct HeadPlan : BodyPart {
    float raise = 0;    // pivot above the body's centre line, metres
    float forward = 0;  // pivot ahead of the body's front, metres
    float neck = 0;     // neck length, metres
    float jaw = 0.5f;   // lower jaw length as a fraction of the head
    EyePlan eyes;
    BodyPart snout;         // length 0: none
    BodyPart ears;          // pointed ears, length 0: none
    BodyPart beak;          // length 0: none
    BodyPart tusks;         // a pair, length 0: none
    BodyPart comb;          // crest on top, length 0: none
    BodyPart mandibles;     // pincers at the mouth, length 0: none
    BodyPart antennae;      // length 0: none
    bool faceless = false;  // no eyes, no mouth
};

struct LegPlan {
    int count = 0;        // total; an odd count puts the last one under the middle
    float length = 0.4f;  // hip to ground at rest
    float thickness = 0.08f;
    glm::vec4 color{1};
    std::optional<glm::vec4> foot;
    float spread = 0.8f;  // hips across, as a fraction of the body's half width
    float span = 0.7f;    // rows along, as a fraction of the body's half length
    float reach = 0;      // sideways reach of bent legs (crabs, insects), metres
};

struct ArmPlan {
    float length = 0;  // 0: none
    float thickness = 0.08f;
    glm::vec4 color{1};
    std::optional<glm::vec4> hand;
    float claw = 0;  // pincer size, 0 for a plain hand
};

struct TailPlan {
    int count = 0;
    int segments = 4;
    float length = 0.6f;
    float thickness = 0.08f;
    float taper = 0.3f;  // tip radius as a fraction of the root's
    float lift = 10;     // pitch of the first segment above the horizontal, degrees
    float curl = 0;      // extra pitch per segment, degrees (positive curls up and over)
    float spread = 0;    // fan of several tails, degrees from the first to the last
    glm::vec4 color{1};
    std::optional<glm::vec4> tip;
    bool fluffy = false;  // plump segments (fox, squirrel)
    float stinger = 0;    // sting length at the tip
    float fan = 0;        // feather fan or fluke width at the tip
};

struct HornPlan {
    int count = 2;  // 1 on the middle line, 2 mirrored
    float length = 0.2f;
    float radius = 0.04f;
    glm::vec4 color{1};
    bool glow = false;
    float pitch = -30;               // tilt back from straight up (negative leans back), degrees
    float spread = 20;               // outward lean of a pair, degrees
    float curve = 0;                 // extra bend per third of the horn, degrees
    glm::vec3 at{0.4f, 0.8f, 0.2f};  // on the head: x across (fraction of half width), y up, z along
};

struct WingPlan {
    int pairs = 0;
    float span = 1;  // one wing's length, metres
    float chord = 0.4f;
    glm::vec4 color{1};
    std::optional<glm::vec4> tip;
    bool feathered = true;
    bool glow = false;
};

struct FinPlan {
    std::string at = "back";  // "back", "side", "belly"
    int count = 1;
    float size = 0.3f;
    glm::vec4 color{1};
};

struct ShellPlan {
    std::string type;  // "dome" (turtle), "spiral" (hermit crab), "elytra" (beetle); empty: none
    float size = 1;    // relative to the body
    glm::vec4 color{1};
    std::optional<glm::vec4> pattern;
};

struct StrandPlan {  // whiskers, antennae-like feelers
    int count = 0;   // per side
    float length = 0.3f;
    glm::vec4 color{1};
};

struct ManePlan {
    float size = 0;  // 0: none
    glm::vec4 color{1};
    int spikes = 0;  // spikes along the back ridge instead of / beside a mane
    float spikeLength = 0.15f;
    std::optional<glm::vec4> spikeColor;
};

struct MarkPlan {      // stripes or spots painted on the body
    std::string type;  // "stripes", "spots"; empty: none
    int count = 0;
    glm::vec4 color{0, 0, 0, 1};
};

struct SnakePlan {     // a serpent companion coiled around the body (玄武)
    int segments = 0;  // 0: none
    float length = 1, thickness = 0.08f;
    glm::vec4 color{1};
    std::optional<glm::vec4> belly;
};

struct TrunkPlan {
    int segments = 0;
    float length = 0.5f, thickness = 0.08f;
    glm::vec4 color{1};
};

struct BodyPlan {
    std::string name;
    std::string file;  // where it was read from
    BodyKind kind = BodyKind::Quadruped;
    float size = 1;
    bool canFly = false;
    float hover = 0;                // height of a floating body above the ground (ghosts, whales, dragons)
    std::optional<glm::vec4> glow;  // aura colour of grand creatures
    BodyPart body;
    BodyPart rear;   // a second body section behind (abdomen of ants and wasps), length 0: none
    float lift = 0;  // body centre height for legless kinds; legged kinds stand on their legs
    HeadPlan head;
    LegPlan legs;
    ArmPlan arms;
    TailPlan tail;
    std::vector<HornPlan> horns;
    WingPlan wings;
    std::vector<FinPlan> fins;
    ShellPlan shell;
    StrandPlan whiskers;
    ManePlan mane;
    MarkPlan marks;
    SnakePlan snake;
    TrunkPlan trunk;
};

const char* BodyKindName(BodyKind kind);
