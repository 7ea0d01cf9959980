#pragma once
// What the beast's bite and eating do to each kind of thing in the world, by its tag: eggs ("Prop"),
// trap hands ("Hand"), monsters ("Enemy") and bosses ("Boss"), and what touching a pickup ("Item")
// tells the session. PlayerModelCtrl finds the targets and gives the common feedback; this is where
// the beast meets the creatures' own classes.
#include <functional>
#include <vector>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
class PlayerModelCtrl;

class BiteTargets {
  public:
    BiteTargets() = delete;
    // Damage to the first of `found` (nearest first; not empty, its object active), by its tag.
    static void Bite(PlayerModelCtrl& beast, const std::vector<engine::Collider*>& found);
    // Eats `body` (a dead monster, boss or broken egg in reach); "Eating" and "EndToEat" are out.
    static void Eat(PlayerModelCtrl& beast, engine::GameObject& body);
    // The end of a bite clip.
    static void AttackOver(PlayerModelCtrl& beast);
    // A pickup entered (show) or left the beast's trigger volume.
    static void ItemInfo(engine::GameObject& item, bool show);
    // The last boss eaten: the victory music and the session's win panel.
    static void Won();
    static void Report(const char* analyticsEvent);
};
