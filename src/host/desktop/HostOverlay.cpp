/*
 * Draws the desktop host's visible state over the game on each Render: a strip along the bottom
 * edge while a banner is up, then the toasts that are still fresh. It only reads from the current
 * host, and draws nothing when there is none.
 */
#include "host/desktop/HostOverlay.h"

#include <algorithm>

#include "host/desktop/DesktopHost.h"
#include "platform/render/Canvas2D.h"
#include "platform/ui/TextDraw.h"

void HostOverlay::Render() {
    DesktopHost* host = CurrentDesktopHost();
    if (!host) return;
    engine::Canvas2D& canvas = engine::Canvas();
    const glm::vec2 size = canvas.Size();
    if (host->BannerVisible()) {
        // Seven percent of the canvas height, but at least 40: a height of 1000 gives 70, a height
        // of 500 gives 40 instead of 35.
        const float h = std::max(40.0f, size.y * 0.07f);
        engine::Quad2D strip;
        strip.corners[0] = {0, size.y - h};
        strip.corners[1] = {size.x, size.y - h};
        strip.corners[2] = {size.x, size.y};
        strip.corners[3] = {0, size.y};
        strip.color = {0.08f, 0.08f, 0.1f, 0.85f};
        canvas.Draw(strip);
        engine::DrawTextAt({size.x * 0.5f, size.y - h * 0.5f}, "广告 · Banner", h * 0.4f,
                           {0.8f, 0.8f, 0.8f, 1});
    }
    std::vector<engine::ToastLine> lines;
    // One reading of the clock serves both the choice of toasts and their fade, so the two agree.
    const double now = host->Now();
    for (const auto& t : host->VisibleToasts(now)) {
        const float left = static_cast<float>(DesktopHost::kToastSeconds - (now - t.time));
        // Opaque until the last 0.4 s, then linear to nothing: a toast 1.8 s old has 0.2 s left
        // and gets 0.5.
        lines.push_back({t.text, std::clamp(left / 0.4f, 0.0f, 1.0f)});
    }
    if (!lines.empty()) engine::DrawToasts(lines);
}
