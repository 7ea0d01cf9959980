#pragma once
// The enumerations that name the player's beasts: rank, rarity and identity. Values are stored in the
// preference store and in the content tables, so they never change.
#include <array>
#include <string_view>

#include "progression/EnumNames.h"

// Rank of the player's beast.
enum class StateType : int {
    幼兽 = 0,
    猛兽 = 1,
    荒兽 = 2,
    幻兽 = 3,
    神兽 = 4,
    真灵 = 5,
};

template <>
struct EnumTraits<StateType> {
    static constexpr std::array<std::string_view, 6> names = {
        "幼兽", "猛兽", "荒兽", "幻兽", "神兽", "真灵",
    };
};
static_assert(EnumCount<StateType>() == 6);

// Rarity of a beast or an egg.
enum class MonsterType : int {
    普通 = 0,
    稀有 = 1,
    神话 = 2,
    史诗 = 3,
};

template <>
struct EnumTraits<MonsterType> {
    static constexpr std::array<std::string_view, 4> names = {
        "普通",
        "稀有",
        "神话",
        "史诗",
    };
};
static_assert(EnumCount<MonsterType>() == 4);

// Identity of a player beast.
enum class MonsterId : int {
    爪蛙 = 0,
    仙羊 = 1,
    猪刚鬣 = 2,
    巨甲虫 = 3,
    鸡蛇兽 = 4,
    白鵺 = 5,
    举父 = 6,
    螃蟹 = 7,
    麒麟 = 8,
    恐蚁 = 9,
    豪蚣 = 10,
    厉诡 = 11,
    蛊雕 = 12,
    合枳 = 13,
    怒熊 = 14,
    金乌 = 15,
    白虎 = 16,
    玄武 = 17,
    烛龙 = 18,
    青龙 = 19,
    朱雀 = 20,
    颙蟹 = 21,
    巨蝎 = 22,
    白猿 = 23,
    火龙 = 24,
    巨鲲 = 25,
    猛犸 = 26,
    精卫 = 27,
    鳍牛 = 28,
    寄居蟹 = 29,
    当康 = 30,
    狡 = 31,
    翼虎 = 32,
    白泽 = 33,
    讙 = 34,
    盘瓠 = 35,
    混沌 = 36,
    九尾 = 37,
};

template <>
struct EnumTraits<MonsterId> {
    static constexpr std::array<std::string_view, 38> names = {
        "爪蛙", "仙羊", "猪刚鬣", "巨甲虫", "鸡蛇兽", "白鵺", "举父", "螃蟹", "麒麟", "恐蚁",
        "豪蚣", "厉诡", "蛊雕",   "合枳",   "怒熊",   "金乌", "白虎", "玄武", "烛龙", "青龙",
        "朱雀", "颙蟹", "巨蝎",   "白猿",   "火龙",   "巨鲲", "猛犸", "精卫", "鳍牛", "寄居蟹",
        "当康", "狡",   "翼虎",   "白泽",   "讙",     "盘瓠", "混沌", "九尾",
    };
};
static_assert(EnumCount<MonsterId>() == 38);
