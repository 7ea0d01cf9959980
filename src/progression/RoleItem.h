#pragma once
// What one card of the evolution or attribute panel shows. The panel owns the widgets and draws this
// record into them: texts, the icon, the four backgrounds, the selection mark and the price tag.
#include <string>

struct RoleItem {
    std::string RoleName;   // title text
    std::string RoleIcon;   // picture
    std::string RoleDesc;   // description text
    int index = 0;          // position of the shown beast (or card) in its pool
    bool SelectUi = false;  // the selection mark is shown
    bool CoinObj = false;   // the price tag is shown
    std::string ItmeBg;     // pictures of the card's background, name strip, description strip
    std::string NameBg;     // and selection frame
    std::string DescBg;
    std::string SelectBg;
    int price = 0;  // coins
};
