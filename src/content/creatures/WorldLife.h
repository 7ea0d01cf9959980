#pragma once
// Brings the world's regions to life as the world scene is built: a region spawner (EnemyBorn) on
// every spawner volume with its radius and quotas, a fruit (Item) on every fruit spot, the claws'
// and falling eggs' manager (TrapsManager) and the egg dropper (EggDrop, which answers "EggDropOut").
void RegisterWorldLife();

// The fruit of `type` grown on `spot` (its model under "HideNode", its trigger on the layer "Item").
namespace engine {
class GameObject;
}
enum class ItemType : int;
void GrowFruit(engine::GameObject& spot, ItemType type);
