/*
 * Builds the start scene from nothing: a camera, a warm directional light and a canvas with the
 * title text.
 */
#include "content/StartScene.h"

#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

using engine::GameObject;

void BuildStartScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    // BotWalker::Push finds the camera by this tag to turn a world direction into a stick
    // direction.
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform().SetPosition({0, 2, -8});
    cam->transform().LookAt({0, 1, 0});
    GameObject* sun = GameObject::Create("Directional Light");
    sun->AddComponent<engine::Light>()->color = {1.0f, 0.95f, 0.85f, 1};
    sun->transform().SetEulerAngles({50, -30, 0});

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::UICanvas>();
    // Created under the canvas's transform, which makes the title its child; the canvas must
    // therefore exist first.
    GameObject* title = GameObject::Create("Title", &canvas->transform());
    title->AddComponent<engine::RectTransform>()->Place({0.5f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {1200, 200});
    auto* text = title->AddComponent<engine::Text>();
    text->SetText("<color=#ffd24a>蛋生</color>  Eggborn");
    text->fontSize = 120;
    text->alignment = engine::TextAnchor::MiddleCenter;
}
