#pragma once
// SmallMap: the minimap in the corner and the full map. The minimap's picture slides under its
// round window so the beast stays at the centre, and its arrow turns with the beast; the full map
// (its first child the map picture, holding "playerPos") marks the beast once per opening.
//
// Contract
// - An area is a part of the world with its own map: while its object is shown (the big world, or an
//   arena) its picture is on both maps, and the square of `size` metres centred on `centre` (x, z)
//   maps onto each picture, x east to the right and z north upwards. The first shown area wins.
// - Every frame: map_img's local position = −(x − cx)·w/size, −(z − cz)·h/size for the beast at
//   (x, z) and the picture w × h; player_img turns to minus the beast's yaw. Markers show while their
//   target object is shown (open portals).
// - ShowMap(): arms an interstitial, sound 12, shows the full map and places "playerPos". The M key
//   opens the full map, and closes it when open.
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Picture.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class SmallMap : public engine::Component {
  public:
    struct Area {
        engine::Ref<engine::GameObject> root;
        engine::PicturePtr picture;
        glm::vec2 centre{0, 0};
        float size = 600;
        // The minimap picture's side in layout units for this area (0: as built).
        float miniSide = 0;
        // The area's own labels and markers on the minimap and on the full map (shown with it).
        engine::Ref<engine::GameObject> miniOverlay, fullOverlay;
    };
    struct Marker {
        engine::Ref<engine::GameObject> target;
        engine::Ref<engine::GameObject> icon;
    };

    engine::Ref<engine::Image> map_img;
    engine::Ref<engine::RectTransform> player_img;
    engine::Ref<engine::GameObject> mapZooImg;
    engine::Ref<engine::GameObject> player;
    std::vector<Area> areas;
    std::vector<Marker> markers;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowMap();
    void HideMap();
    // The area now shown (null when none).
    const Area* CurrentArea() const;
    // Where a world point lands on a picture of `pictureSize`, relative to its centre.
    static glm::vec2 MapPoint(glm::vec2 worldXZ, const Area& area, glm::vec2 pictureSize);

  private:
    void UseArea(const Area* area);
    float Yaw() const;
    engine::Image* FullPicture() const;
    const Area* _shown = nullptr;
};
