#pragma once
// The sounds of creatures: the player's beast (bite, three hits, four steps), the voices of monsters
// and bosses (attack, hurt, death, skill, roar), the whale's seven calls and the hatching egg.
#include <string>

#include "platform/audio/AudioClip.h"

namespace sounds {

enum class CreatureVoice {
    Bird,
    Insect,
    Crab,
    Frog,
    Hoofed,
    Canine,
    Boar,
    Feline,
    Ape,
    Spirit,
    Giant,
    Dragon,
    // The arena bosses.
    Scorpion,
    GreatApe,
    FireDragon,
    Whale,
    Fox,
};
inline constexpr int kCreatureVoiceCount = 17;

// What a monster's sound player holds: `atk`, `hurt`, `die`, `skill`, `bellow`.
enum class CreatureSound { Atk, Hurt, Die, Skill, Bellow };
inline constexpr int kCreatureSoundCount = 5;

// The voice that suits an enemy type (by its number, 0 .. 40); Beast-like Feline outside the range.
CreatureVoice VoiceOfEnemyType(int enemyType);

std::string CreatureVoiceName(CreatureVoice voice);
// "Monster/Bird/Atk", "Boss/Whale/Bellow".
std::string CreatureSoundName(CreatureVoice voice, CreatureSound sound);
engine::AudioClipPtr MakeCreatureSound(CreatureVoice voice, CreatureSound sound);

// The player's beast: "Beast/Bite", "Beast/Hit1".."Beast/Hit3", "Beast/Step1".."Beast/Step4".
enum class BeastSound { Bite, Hit1, Hit2, Hit3, Step1, Step2, Step3, Step4 };
inline constexpr int kBeastSoundCount = 8;
std::string BeastSoundName(BeastSound sound);
engine::AudioClipPtr MakeBeastSound(BeastSound sound);

// The whale's calls by the index its skill scheduler uses: 0 arrival, 1 skill announcement,
// 2 tornado follow-up, 3 burst and shield follow-up, 4 tornado, 5 burst, 6 shield.
inline constexpr int kWhaleSoundCount = 7;
std::string WhaleSoundName(int index);
engine::AudioClipPtr MakeWhaleSound(int index);

// The egg's hatching hum with cracks, a seamless loop ("Start/Hatching").
inline constexpr const char* kHatchingSoundName = "Start/Hatching";
engine::AudioClipPtr MakeHatchingSound();

}  // namespace sounds
