#pragma once
// The evolution cards' background pictures, indexed by rarity slot: 0 the free card, 1 rare (稀有),
// 2 epic (史诗), 3 mythic (神话). Common (普通) beasts keep whatever backgrounds the card had.
#include <string>
#include <vector>

struct RoleCard {
    std::vector<std::string> ItemBgs;    // card backgrounds
    std::vector<std::string> NameBgs;    // name strips
    std::vector<std::string> DescBgs;    // description strips
    std::vector<std::string> SelectBgs;  // selection frames
};
