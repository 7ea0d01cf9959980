/*
 * Copies a card record into whichever of the card's widgets exist.
 */
#include "progression/CardView.h"

#include "core/MyTools.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Text.h"

namespace {
void Set(const engine::Ref<engine::Image>& image, const std::string& picture) {
    // An empty or unknown picture name keeps the current sprite, so a reused card may still show
    // its previous picture.
    if (image && !picture.empty())
        if (engine::PicturePtr p = engine::Pictures::Get(picture)) image->sprite = p;
}
}  // namespace

void CardView::Show(const RoleItem& item) const {
    if (RoleName) RoleName->SetText(item.RoleName);
    if (RoleDesc) RoleDesc->SetText(item.RoleDesc);
    Set(RoleIcon, item.RoleIcon);
    Set(ItmeBg, item.ItmeBg);
    Set(NameBg, item.NameBg);
    Set(DescBg, item.DescBg);
    Set(SelectBg, item.SelectBg);
    if (Price) Price->SetText(std::to_string(item.price));
    // Set either way, so a reused card loses an old price tag or mark.
    MyTools::SetActive(CoinObj.get(), item.CoinObj);
    MyTools::SetActive(SelectUi.get(), item.SelectUi);
}
