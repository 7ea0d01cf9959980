#pragma once
// The controller of the player's beast. For now only its process-wide flags, which menus, popups,
// videos and skills read and write.
class PlayerCtrl {
  public:
    // Invulnerable: damage to the beast is ignored while true (any panel, popup, video or skill open).
    static inline bool isGod = false;
    // Gravity and movement run only while true.
    static inline bool canMove = true;
    // The beast is dead.
    static inline bool isDie = false;
};
