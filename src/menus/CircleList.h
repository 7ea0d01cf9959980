#pragma once
// CircleList: lays its entries out on a turning ellipse, the skill wheel. The entry at the front
// (the bottom of the ellipse) is the largest; entries shrink towards the back and are hidden once
// their scale is 0.85 or less. The ring turns by itself while not dragged, and follows a drag.
//
// Contract
// - Angles in radians; mRotateAngle stays in [0, 2π). mDeltaAngle is 2π over the entry count,
//   recomputed whenever entries are added, inserted or removed (each of which lays the ring out).
// - Entry i sits at θ = mRotateAngle + i·mDeltaAngle (less 2π past 2π), warped by AdjustArg (1 even
//   spacing, smaller bunches entries towards the back), at x = CenterX + sin φ·RadiusX·cos r +
//   cos φ·RadiusY·sin r, y = CenterY + cos φ·RadiusY·cos r − sin φ·RadiusX·sin r (r =
//   OriginalRotation; φ = 0 the top, π the front), scaled MinScale + d·(MaxScale − MinScale)/π with d
//   the warped distance from the top. An entry's description shows only while −150 < x < 150.
// - Sound 26 ticks as an entry comes into view; every layout redraws the entries smallest first.
// - LateUpdate: while IsAutoMove and not dragged, the angle decreases by Speed × the real frame time.
// - A drag adds (delta · v) × Speed × 0.005 with v the normalised (−p.x, p.y) for p.x > 0, else
//   (p.x, −p.y), p the pointer in the ring's frame; there is no snapping on release.
#include <vector>

#include "platform/object/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

class CircleList : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IDragHandler {
  public:
    float CenterX = 0, CenterY = 0;
    float RadiusX = 500, RadiusY = 500;
    float MinScale = 0.2f, MaxScale = 1;
    float Speed = 0.3f;
    float AdjustArg = 0.2f;
    float OriginalRotation = 0;
    bool IsAutoMove = true;

    std::vector<engine::Ref<engine::RectTransform>> mItemTransformList;
    std::vector<engine::Ref<engine::RectTransform>> mAssistmItemTransformList;
    float mRotateAngle = 0;
    float mDeltaAngle = 0;
    bool mIsDragging = false;

    const std::vector<engine::Ref<engine::RectTransform>>& ItemTransformList() const {
        return mItemTransformList;
    }
    void SetItemTransformList(std::vector<engine::Ref<engine::RectTransform>> items);

    void AddItem(engine::RectTransform* item);
    void InsertItem(int index, engine::RectTransform* item);
    void RemoveItem(engine::RectTransform* item);
    void BatchAddItem(const std::vector<engine::RectTransform*>& items);
    // Adds to the angle, wraps it and returns it; lays nothing out.
    float AddToRotateAngle(float delt);
    void SetPosiztionByDistance();

    void LateUpdate() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }

    static float Wrap(float angle);
    // The warped angle of θ.
    float Warp(float theta) const;
    // What one drag event adds to the angle, for the pointer at `local` in the ring's frame.
    float DragStep(glm::vec2 local, glm::vec2 delta) const;

  private:
    void Recount();
};
