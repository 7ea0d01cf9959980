/*
 * Keeps a process-wide list of enabled closers, in the order they were enabled, and acts on the
 * last one when Escape is called. With nothing to close, a menu button runs the stored opener
 * while its owner exists.
 */
#include "platform/ui/EscapeCloser.h"

#include <algorithm>
#include <vector>

#include "platform/input/Input.h"
#include "platform/object/GameObject.h"

namespace engine {
namespace {
std::vector<Ref<EscapeCloser>>& Open() {
    static std::vector<Ref<EscapeCloser>> open;
    return open;
}
struct MenuOpener {
    Ref<Object> owner;
    std::function<void()> open;
};
MenuOpener& Opener() {
    static MenuOpener opener;
    return opener;
}
}  // namespace

void EscapeCloser::SetMenuOpener(Ref<Object> owner, std::function<void()> open) {
    Opener() = {std::move(owner), std::move(open)};
    // Also set in OnEnable, so whichever comes first connects the input.
    Input::OnEscape = [](bool menuButton) { Escape(menuButton); };
}

void EscapeCloser::Escape(bool menuButton) {
    if (CloseTop() || !menuButton) return;
    MenuOpener& o = Opener();
    if (!o.owner || !o.open) return;
    // Copied because the action may set a new opener while it runs.
    auto open = o.open;
    open();
}

bool EscapeCloser::AnyOpen() {
    for (const Ref<EscapeCloser>& r : Open())
        if (r && r->isActiveAndEnabled()) return true;
    return false;
}

void EscapeCloser::OnEnable() {
    // A panel that is enabled again goes to the end and so closes first.
    Open().emplace_back(this);
    Input::OnEscape = [](bool menuButton) { Escape(menuButton); };
}

void EscapeCloser::OnDisable() {
    auto& open = Open();
    open.erase(std::remove_if(open.begin(), open.end(),
                              [this](const Ref<EscapeCloser>& r) { return !r || r.get() == this; }),
               open.end());
}

bool EscapeCloser::CloseTop() {
    auto& open = Open();
    while (!open.empty()) {
        EscapeCloser* top = open.back().get();
        if (!top || !top->isActiveAndEnabled()) {
            // Entries that are gone or inactive are dropped until a usable one is found.
            open.pop_back();
            continue;
        }
        if (top->close) {
            auto action = top->close;
            action();
        } else {
            top->gameObject()->SetActive(false);
        }
        return true;
    }
    return false;
}

}  // namespace engine
