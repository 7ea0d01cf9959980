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
}  // namespace

void EscapeCloser::OnEnable() {
    Open().emplace_back(this);
    Input::OnEscape = [] { CloseTop(); };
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
