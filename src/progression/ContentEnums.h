#pragma once
// The enumerations of the content tables: cards, eggs, items, effects, monsters and their AI states.
// Tables indexed by one of them hold entry i for the member of value i.
#include <array>
#include <string_view>

#include "progression/EnumNames.h"

// Rarity of an attribute card.
enum class CardType : int {
    普通 = 0,
    稀有 = 1,
    神话 = 2,
};

template <>
struct EnumTraits<CardType> {
    static constexpr std::array<std::string_view, 3> names = {
        "普通",
        "稀有",
        "神话",
    };
};
static_assert(EnumCount<CardType>() == 3);

// Kind of egg.
enum class EggType : int {
    熔岩蛋 = 0,
    玄冥蛋 = 1,
    鳞甲蛋 = 2,
    火龙蛋 = 3,
};

template <>
struct EnumTraits<EggType> {
    static constexpr std::array<std::string_view, 4> names = {
        "熔岩蛋",
        "玄冥蛋",
        "鳞甲蛋",
        "火龙蛋",
    };
};
static_assert(EnumCount<EggType>() == 4);

// Edible items of the world: the blood-dragon fruit heals.
enum class ItemType : int {
    血龙果 = 0,
    雪莲 = 1,
};

template <>
struct EnumTraits<ItemType> {
    static constexpr std::array<std::string_view, 2> names = {
        "血龙果",
        "雪莲",
    };
};
static_assert(EnumCount<ItemType>() == 2);

// Visual effects of the effect table, by position.
enum class EffectType : int {
    Blood = 0,
    HatchEgg = 1,
    LvUp = 2,
    BigUping = 3,
    BigUpOver = 4,
};

template <>
struct EnumTraits<EffectType> {
    static constexpr std::array<std::string_view, 5> names = {
        "Blood", "HatchEgg", "LvUp", "BigUping", "BigUpOver",
    };
};
static_assert(EnumCount<EffectType>() == 5);

// How a monster reacts to the player: ignores, attacks on sight, or fights back.
enum class EnemyAtkType : int {
    DoNo = 0,
    ActiveAtk = 1,
    PassiveAtk = 2,
};

template <>
struct EnumTraits<EnemyAtkType> {
    static constexpr std::array<std::string_view, 3> names = {
        "DoNo",
        "ActiveAtk",
        "PassiveAtk",
    };
};
static_assert(EnumCount<EnemyAtkType>() == 3);

// States of monsters and bosses.
enum class AIState : int {
    Idle = 0,
    Patrol = 1,
    ReadyToChase = 2,
    Chase = 3,
    ChaseOver = 4,
    Attack = 5,
    Escape = 6,
    ReadyToEscape = 7,
    EscapeOver = 8,
    Hurt = 9,
    Die = 10,
    Dizzy = 11,
    FlyIdle = 12,
    TakeOff = 13,
    Land = 14,
    Move = 15,
    Skill = 16,
    Trudge = 17,
};

template <>
struct EnumTraits<AIState> {
    static constexpr std::array<std::string_view, 18> names = {
        "Idle",    "Patrol",        "ReadyToChase", "Chase", "ChaseOver", "Attack",
        "Escape",  "ReadyToEscape", "EscapeOver",   "Hurt",  "Die",       "Dizzy",
        "FlyIdle", "TakeOff",       "Land",         "Move",  "Skill",     "Trudge",
    };
};
static_assert(EnumCount<AIState>() == 18);

// Kind of a wild monster or boss; 0 to 4 are the arena bosses (scorpion, ape, dragon, whale, fox).
enum class EnemyType : int {
    巨蝎 = 0,
    血猿 = 1,
    火龙 = 2,
    巨鲲 = 3,
    九尾 = 4,
    鸡 = 5,
    爪蛙 = 6,
    寄居蟹 = 7,
    花蟹 = 8,
    巨甲虫 = 9,
    牛 = 10,
    盘瓠 = 11,
    豺狼 = 12,
    豪蚣 = 13,
    仙羊 = 14,
    鸡蛇兽 = 15,
    猪刚鬣 = 16,
    白鵺 = 17,
    举父 = 18,
    恐蚁 = 19,
    红巨甲虫 = 20,
    麒麟 = 21,
    当康 = 22,
    山蟹 = 23,
    翼虎 = 24,
    讙 = 25,
    狡 = 26,
    厉诡 = 27,
    混沌 = 28,
    蛊雕 = 29,
    合枳 = 30,
    颙蟹 = 31,
    猛犸 = 32,
    精卫 = 33,
    鳍牛 = 34,
    白虎 = 35,
    玄武 = 36,
    金乌 = 37,
    朱雀 = 38,
    青龙 = 39,
    怒熊 = 40,
};

template <>
struct EnumTraits<EnemyType> {
    static constexpr std::array<std::string_view, 41> names = {
        "巨蝎", "血猿", "火龙", "巨鲲", "九尾",   "鸡",     "爪蛙", "寄居蟹", "花蟹", "巨甲虫",   "牛",
        "盘瓠", "豺狼", "豪蚣", "仙羊", "鸡蛇兽", "猪刚鬣", "白鵺", "举父",   "恐蚁", "红巨甲虫", "麒麟",
        "当康", "山蟹", "翼虎", "讙",   "狡",     "厉诡",   "混沌", "蛊雕",   "合枳", "颙蟹",     "猛犸",
        "精卫", "鳍牛", "白虎", "玄武", "金乌",   "朱雀",   "青龙", "怒熊",
    };
};
static_assert(EnumCount<EnemyType>() == 41);
