#pragma once
// The world scene's layout, read from assets/scenes/world.json: the big world's regions (code, name,
// level band, centre, radius, relief, colours, flora, landmark, birth point, spawner, fruit), the land
// bridges, the portals and the five arenas. Positions are metres, x east and z north; the y of a
// big-world position is ignored (the ground's height is used). Arena positions are relative to the
// arena's origin. A broken file fails with the file, the entry and the field.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "creatures/SpawnerVolume.h"
#include "progression/ContentEnums.h"

struct FruitLayout {
    ItemType type{};
    glm::vec3 at{0};
};

struct RegionLayout {
    std::string code, name;
    int minLevel = 1, maxLevel = 1;
    glm::vec3 centre{0};
    float radius = 0;
    float height = 0, relief = 0;  // ground height above the sea and the size of its bumps
    glm::vec3 slope{0};            // metres of rise per metre east (x) and north (z)
    bool plateau = false;          // a flat top behind steep cliffs
    glm::vec3 ground{0}, groundAlt{0};
    glm::vec3 haze{0.68f, 0.78f, 0.88f};  // the colour of the air towards the horizon
    std::string flora, landmark;
    glm::vec3 born{0};
    float spawnerRadius = 0;
    std::vector<EnemyQuota> quotas;
    std::vector<FruitLayout> fruit;

    // Where the landmark stands: between the birth point and the region's heart, where it is seen on
    // arrival (the ground's height is left to the caller).
    glm::vec3 LandmarkSpot() const;
};

struct BridgeLayout {
    glm::vec3 from{0}, to{0};
    float width = 0, height = 0;
    bool ramp = false;  // a slope between two grounds rather than a causeway over the sea
};

struct PortalLayout {
    int sceneId = 0;
    std::string name;
    glm::vec3 position{0};
    float facing = 0;  // degrees about the vertical, 0 facing north
};

struct ArenaLayout {
    int sceneId = 0;
    std::string name, title, theme;
    glm::vec3 origin{0};
    float radius = 0;
    glm::vec3 start{0}, boss{0}, back{0};
    glm::vec3 ground{0}, groundAlt{0}, wall{0}, light{1}, fog{1};
    int sky = 0;
};

struct WorldLayout {
    float size = 0, cell = 0, seaLevel = 0, seaFloor = 0;
    std::vector<RegionLayout> regions;
    std::vector<BridgeLayout> bridges;
    std::vector<PortalLayout> portals;
    std::vector<ArenaLayout> arenas;

    // Reads and checks a layout file. Throws TableError naming the file, the entry and the field.
    static WorldLayout Load(const std::string& path);
    // The layout of the game's content folder (assets/scenes/world.json beside the tables), read once.
    static const WorldLayout& Current();
    const RegionLayout* Region(const std::string& code) const;
};
