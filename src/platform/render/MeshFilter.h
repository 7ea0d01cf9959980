#pragma once
// The mesh a MeshRenderer on the same object draws.
#include <memory>

#include "platform/object/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
  public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
