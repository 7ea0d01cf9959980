#pragma once
// The small features of a creature, appended into the mesh of the part they sit on: eyes, ears,
// horns, beaks, tusks, combs, whiskers, antennae, manes, back spikes, body markings, fins. Each takes
// the ellipsoid it sits on (centre and semi-axes in the part's space) and the plan's numbers.
#include <glm/glm.hpp>

#include "content/models/BodyPlan.h"
#include "platform/render/Mesh.h"

namespace features {

struct Ellipse {
    glm::vec3 c{0};
    glm::vec3 r{1};
    // The point of the surface in direction `d` from the centre, pulled in by `inset` (0..1).
    glm::vec3 Surface(glm::vec3 d, float inset = 0) const;
};

// Eyes on a head; `glow` meshes take glowing eyes (drawn unlit), `head` the others. Crabs put them
// on stalks.
void Eyes(engine::Mesh& head, engine::Mesh& glow, const Ellipse& e, const EyePlan& eyes, bool stalks);
void Ears(engine::Mesh& m, const Ellipse& e, const BodyPart& ears);
void Horns(engine::Mesh& m, engine::Mesh& glow, const Ellipse& e, const std::vector<HornPlan>& horns);
void Beak(engine::Mesh& m, const Ellipse& e, const BodyPart& beak);
void Tusks(engine::Mesh& m, const Ellipse& e, const BodyPart& tusks);
void Comb(engine::Mesh& m, const Ellipse& e, const BodyPart& comb);
void Whiskers(engine::Mesh& m, const Ellipse& e, const StrandPlan& whiskers);
void Antennae(engine::Mesh& m, const Ellipse& e, const BodyPart& antennae);
void Mane(engine::Mesh& m, const Ellipse& e, const ManePlan& mane);
// Spikes along the top of a body of the given length.
void Spikes(engine::Mesh& m, const Ellipse& body, const ManePlan& mane);
void Marks(engine::Mesh& m, const Ellipse& body, const MarkPlan& marks);
// Fins that do not move: along the back and the belly.
void FixedFins(engine::Mesh& m, const Ellipse& body, const std::vector<FinPlan>& fins);

}  // namespace features
