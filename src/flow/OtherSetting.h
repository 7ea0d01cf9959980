#pragma once
// Tuning values of the whole game (content "OtherSetting") and the loading-screen texts.
// The member defaults are those of a fresh asset; the shipped file states every value.
#include <string>
#include <vector>

class OtherSetting {
  public:
    // Loads "OtherSetting" on first use and after the tables were unloaded; throws TableError.
    static OtherSetting& Instance();

    float CanSeeEnemy = 15.0f;         // sight radius within which prey show their head bars, world units
    float HatchTime = 5.0f;            // seconds of hatching
    float BigUpTime = 2.5f;            // seconds of the evolution progress bar
    float AtkSpeed = 1.0f;             // attack cooldown, seconds
    float EatSpeed = 1.0f;             // seconds of the eating progress bar
    float Speed = 6.0f;                // run speed while the run boost lasts, world units per second
    float SpeedCd = 5.0f;              // seconds a run boost lasts
    float RecoverSpeed = 5.0f;         // seconds the run button needs to recharge
    float ExpRate = 1.3f;              // experience factor while the experience boost lasts
    float BgmVolume = 0.7f;            // music volume, 0 to 1
    float SoundVolume = 0.5f;          // sound-effect volume, 0 to 1
    std::vector<std::string> Stories;  // loading-screen titles
    std::vector<std::string> Tips;     // loading-screen tips (shown after "Tips:")
};
