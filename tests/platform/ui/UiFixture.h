#pragma once
// An engine with a recording canvas and helpers to build widgets and press them.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RecordingCanvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UISystem.h"

namespace test {

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Input::Reset();
        engine::GlyphAtlas::ResetShared();
        engine::SetCanvas(&canvas);
        engine::UISystem::ResetPointers();
        root = engine::GameObject::Create("Canvas");
        uiCanvas = root->AddComponent<engine::UICanvas>();
    }
    void TearDown() override {
        engine::UISystem::ResetPointers();
        engine::GlyphAtlas::ResetShared();
        engine::SetCanvas(nullptr);
        engine::Input::Reset();
    }
    void Resize(glm::ivec2 size) {
        canvas.SetSize(size);
        uiCanvas->Refit();
    }

    // A UI object under `parent` placed by anchor, pivot, anchored position and size.
    engine::GameObject* Node(const char* name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 pivot,
                             glm::vec2 pos, glm::vec2 size) {
        engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
        go->AddComponent<engine::RectTransform>()->Place(anchor, pivot, pos, size);
        return go;
    }
    template <class T>
    T* Widget(const char* name, engine::GameObject* parent, glm::vec2 pos, glm::vec2 size) {
        engine::GameObject* go = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        return go->AddComponent<T>();
    }

    // Pointer events in window pixels (y down), as the input system reports them.
    glm::vec2 ToWindow(glm::vec2 ui) const { return {ui.x, float(canvas.Size().y) - ui.y}; }
    void Pointer(engine::PointerPhase phase, glm::vec2 ui, int id = 0, glm::vec2 uiDelta = {0, 0}) {
        engine::PointerEvent e;
        e.pointerId = id;
        e.phase = phase;
        e.position = ToWindow(ui);
        e.delta = {uiDelta.x, -uiDelta.y};
        engine::UISystem::RoutePointers({e});
    }
    void Tap(glm::vec2 ui, int id = 0) {
        Pointer(engine::PointerPhase::Down, ui, id);
        Pointer(engine::PointerPhase::Up, ui, id);
    }
    // The screen centre in UI space.
    glm::vec2 Centre() const { return glm::vec2(canvas.Size()) * 0.5f; }

    RecordingCanvas canvas{{1920, 1080}};
    engine::Engine eng;
    engine::GameObject* root = nullptr;
    engine::UICanvas* uiCanvas = nullptr;
};

}  // namespace test
