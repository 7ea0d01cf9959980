/*
 * Looks up an item type's picture, checking the range before it indexes.
 */
#include "menus/ItemPanel.h"

#include "platform/ui/Picture.h"

std::shared_ptr<engine::Picture> ItemPanel::GetIcon(int itemType) const {
    if (itemType < 0 || itemType >= int(sprites.size())) return nullptr;
    return sprites[std::size_t(itemType)];
}
