#pragma once
// The navigation input of the scene as it stands: every enabled terrain collider becomes a terrain,
// every enabled solid box collider that no rigid body moves becomes an obstacle box. Hidden objects
// and triggers are left out. A scene builder calls it after placing its ground and rocks:
//   NavSystem::Of(engine).LoadMesh(CollectSceneNavGeometry());
#include "platform/nav/NavGeometry.h"

namespace engine {

NavGeometry CollectSceneNavGeometry();

}  // namespace engine
