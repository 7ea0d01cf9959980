/*
 * Turns one shared angle into the position, size and visibility of the entries. mItemTransformList
 * fixes the order round the ring, while mAssistmItemTransformList is sorted by size at each layout
 * to set the drawing order. Idle turning and dragging both change mRotateAngle through
 * AddToRotateAngle and then call SetPosiztionByDistance, which does the placing. Adding, inserting
 * and removing run Recount before that call, because the layout reads mDeltaAngle.
 */
#include "menus/CircleList.h"

#include <algorithm>
#include <cmath>

#include "flow/MusicManager.h"
#include "menus/SkillItem.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 2 * kPi;
constexpr int kTurnSound = 26;
constexpr float kVisibleScale = 0.85f;
constexpr float kDescriptionHalfWidth = 150;
}  // namespace

// Floor rounds down for negative angles too, so turning backwards past 0 comes in again near 2π:
// -1 becomes about 5.28, where fmod would leave -1.
float CircleList::Wrap(float a) { return a - kTwoPi * std::floor(a / kTwoPi); }

// Expects θ between 0 and 2π. The halves mirror each other and meet at π, so the ring stays
// symmetrical. With AdjustArg 0.2, π/2 becomes π/2 · (0.2 + 0.8 · 0.5) = 0.3π, and 3π/2 becomes
// 1.7π.
float CircleList::Warp(float theta) const {
    const float k = AdjustArg;
    if (theta < kPi) return theta * (k + (1 - k) * theta / kPi);
    const float u = kTwoPi - theta;
    return kTwoPi - u * (k + (1 - k) * u / kPi);
}

void CircleList::Recount() {
    mDeltaAngle = mItemTransformList.empty() ? 0 : kTwoPi / float(mItemTransformList.size());
}

// Changes the order and the spacing only; the entries move at the next layout.
void CircleList::SetItemTransformList(std::vector<engine::Ref<engine::RectTransform>> items) {
    mItemTransformList = std::move(items);
    Recount();
}

void CircleList::AddItem(engine::RectTransform* item) {
    if (!item) return;
    item->transform().SetParent(&transform(), false);
    mItemTransformList.emplace_back(item);
    mAssistmItemTransformList.emplace_back(item);
    Recount();
    SetPosiztionByDistance();
}

void CircleList::InsertItem(int index, engine::RectTransform* item) {
    if (!item) return;
    item->transform().SetParent(&transform(), false);
    // An index out of range lands at the nearer end: with 5 entries, -1 becomes 0 and 99 becomes
    // 5.
    index = std::clamp(index, 0, int(mItemTransformList.size()));
    mItemTransformList.insert(mItemTransformList.begin() + index, engine::Ref<engine::RectTransform>(item));
    mAssistmItemTransformList.emplace_back(item);
    Recount();
    SetPosiztionByDistance();
}

void CircleList::RemoveItem(engine::RectTransform* item) {
    auto drop = [item](std::vector<engine::Ref<engine::RectTransform>>& list) {
        // Empty references go along with the item, so they stop taking up a slot on the ring.
        list.erase(
            std::remove_if(list.begin(), list.end(), [item](const auto& r) { return r.get() == item || !r; }),
            list.end());
    };
    drop(mItemTransformList);
    drop(mAssistmItemTransformList);
    if (item) engine::GameObject::Destroy(item->gameObject());
    Recount();
    SetPosiztionByDistance();
}

void CircleList::BatchAddItem(const std::vector<engine::RectTransform*>& items) {
    for (engine::RectTransform* item : items) {
        if (!item) continue;
        item->transform().SetParent(&transform(), false);
        mItemTransformList.emplace_back(item);
        mAssistmItemTransformList.emplace_back(item);
    }
    // One recount and one layout serve the whole batch.
    Recount();
    SetPosiztionByDistance();
}

float CircleList::AddToRotateAngle(float delt) {
    mRotateAngle = Wrap(mRotateAngle + delt);
    return mRotateAngle;
}

void CircleList::SetPosiztionByDistance() {
    if (mItemTransformList.empty()) return;
    const float r = OriginalRotation;
    for (std::size_t i = 0; i < mItemTransformList.size(); ++i) {
        engine::RectTransform* item = mItemTransformList[i].get();
        if (!item) continue;
        float theta = mRotateAngle + mDeltaAngle * float(i);
        // One subtraction is enough while mRotateAngle is wrapped, since both terms are then below
        // 2π.
        if (theta > kTwoPi) theta -= kTwoPi;
        const float phi = Warp(theta);
        const float x =
            CenterX + std::sin(phi) * RadiusX * std::cos(r) + std::cos(phi) * RadiusY * std::sin(r);
        const float y =
            CenterY + std::cos(phi) * RadiusY * std::cos(r) - std::sin(phi) * RadiusX * std::sin(r);
        item->SetAnchoredPosition({x, y});
        if (auto* entry = item->GetComponent<SkillItem>())
            if (entry->skillDesc)
                entry->skillDesc->gameObject()->SetActive(x > -kDescriptionHalfWidth &&
                                                          x < kDescriptionHalfWidth);
        // The distance from the top is the same on both sides: 0.3π and 1.7π both give 0.3π.
        const float d = phi < kPi ? phi : kTwoPi - phi;
        const float scale = MinScale + d * (MaxScale - MinScale) / kPi;
        item->transform().SetLocalScale(glm::vec3(scale));
        const bool visible = scale > kVisibleScale;
        // A tick as each entry comes round to the front (every frame of turning would be a buzz).
        if (visible && !item->gameObject()->activeSelf()) MusicManager::Sound(kTurnSound);
        // Set after the tick test, which needs the entry's previous state. Hidden entries are
        // still placed and scaled above, so they can come back into view.
        item->gameObject()->SetActive(visible);
    }
    auto& draw = mAssistmItemTransformList;
    // The comparison below dereferences both sides, so empty references must go first.
    draw.erase(std::remove_if(draw.begin(), draw.end(), [](const auto& t) { return !t; }), draw.end());
    std::stable_sort(draw.begin(), draw.end(), [](const auto& a, const auto& b) {
        return a->transform().localScale().x < b->transform().localScale().x;
    });
    // Each call moves an entry behind all its siblings in order, so the last and largest ends up
    // on top.
    for (const auto& t : draw) t->transform().SetAsLastSibling();
}

void CircleList::LateUpdate() {
    if (!IsAutoMove || mIsDragging) return;
    // At the default Speed of 0.3 a full turn takes about 21 seconds.
    AddToRotateAngle(-Speed * engine::Time::unscaledDeltaTime());
    SetPosiztionByDistance();
}

void CircleList::OnPointerDown(engine::PointerEventData&) { mIsDragging = true; }
void CircleList::OnPointerUp(engine::PointerEventData&) { mIsDragging = false; }

// Either branch leaves v.x at or below 0, so a rightward drag lowers the angle. For p = (300,
// -400), v is (-0.6, -0.8), and a delta of (10, 0) at Speed 0.3 gives -6 · 0.3 · 0.005 = -0.009. A
// pointer at the exact centre gives 0.
float CircleList::DragStep(glm::vec2 p, glm::vec2 delta) const {
    glm::vec2 v = p.x > 0 ? glm::vec2(-p.x, p.y) : glm::vec2(p.x, -p.y);
    const float length = glm::length(v);
    if (length > 0) v /= length;
    return (delta.x * v.x + delta.y * v.y) * Speed * 0.005f;
}

void CircleList::OnDrag(engine::PointerEventData& e) {
    auto* rect = GetComponent<engine::RectTransform>();
    glm::vec2 local;
    if (!rect || !engine::ScreenPointToLocalPointInRectangle(*rect, e.position, local)) return;
    AddToRotateAngle(DragStep(local, e.delta));
    SetPosiztionByDistance();
}
