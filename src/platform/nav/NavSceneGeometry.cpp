/*
 * Walks the object tree from each root of the current world and copies collider data into a
 * NavGeometry. Terrains keep only their object's position, while boxes take its rotation and scale
 * as well.
 */
#include "platform/nav/NavSceneGeometry.h"

#include "platform/object/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"

namespace engine {
namespace {
void Collect(GameObject& go, NavGeometry& out) {
    // Returning here ends the descent too, so an active child of an inactive or doomed object is
    // left out with it.
    if (!go.activeSelf() || go.destroyRequested()) return;
    const bool moved = go.GetComponentInParent<Rigidbody>() != nullptr;
    for (auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* t = dynamic_cast<TerrainCollider*>(c.get());
            t && t->heights() && t->samplesX() >= 2 && t->samplesZ() >= 2) {
            NavTerrain terrain;
            terrain.origin = go.transform().position();
            terrain.width = t->samplesX();
            terrain.depth = t->samplesZ();
            // Samples sit on cell corners: 51 samples along a 100 unit side make 50 cells of 2
            // units. The check for at least 2 samples keeps the divisor above zero.
            terrain.cellSize = t->size().x / static_cast<float>(t->samplesX() - 1);
            terrain.cellSizeZ = t->size().z / static_cast<float>(t->samplesZ() - 1);
            terrain.heights = *t->heights();
            out.terrains.push_back(std::move(terrain));
        } else if (auto* b = dynamic_cast<BoxCollider*>(c.get()); b && !b->isTrigger() && !moved) {
            NavBox box;
            box.center = go.transform().TransformPoint(b->center());
            box.halfExtents = glm::abs(b->size() * go.transform().lossyScale()) * 0.5f;
            box.rotation = go.transform().rotation();
            out.boxes.push_back(box);
        }
    }
    for (Transform* child : go.transform().children()) Collect(child->gameObject(), out);
}
}  // namespace

NavGeometry CollectSceneNavGeometry() {
    NavGeometry out;
    for (GameObject* root : World::Current().roots()) Collect(*root, out);
    return out;
}

}  // namespace engine
