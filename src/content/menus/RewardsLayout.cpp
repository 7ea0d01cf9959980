/*
 * Builds the timed reward box and the panel it leads to, and ties both to one TimerReward
 * component on the box. The box shows a chest button over a hidden spinning shine, with the
 * waiting time below; a click on the chest goes to TimerReward. The panel is a separate full-size
 * node on the canvas, so hiding it leaves the box alone. It offers a plain and a double reward,
 * each of which also hides the panel, next to a native ad card that starts hidden.
 */
#include "content/menus/RewardsLayout.h"

#include "content/menus/MenuArt.h"
#include "content/menus/MenuFrame.h"
#include "content/start/StartArt.h"
#include "content/ui/UiBuild.h"
#include "host/Native_Selfad.h"
#include "menus/TimerReward.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

using engine::GameObject;
using glm::vec2;
using glm::vec4;
namespace ui = uibuild;
namespace art = startart;

namespace {
const vec2 kMid{0.5f, 0.5f};
const vec4 kGoldText = ui::Hex(0xffe08a);
const vec4 kCream = ui::Hex(0xfff4dc);
const vec4 kInk = ui::Hex(0x3a1a08);

// Adds to the button's listeners rather than replacing them, so whatever else is attached to the
// same click stays. The panel is held by a reference that is tested at the click, so a panel that
// is gone by then is skipped.
void HideOnClick(engine::Button* button, GameObject* panel) {
    engine::Ref<GameObject> target(panel);
    button->onClick.AddListener(engine::Ref<engine::Object>(button->gameObject()), [target] {
        if (target) target->SetActive(false);
    });
}

// A native ad card: its picture (the card itself), the advertiser's logo, an "ad" tag and the button.
void BuildNativeCard(GameObject* parent, vec2 at) {
    const vec2 size{440, 330};
    GameObject* holder = ui::Node("NativeAd", parent, kMid, at, size);
    auto* card = holder->AddComponent<Native_Selfad>();
    card->posid = "reward";
    card->btnbgname = "btn";
    // The picture is 248 of the holder's 330 high and sits 40 above its middle, which leaves the
    // strip below it for the button.
    engine::Image* bg = ui::Picture("bg", holder, nullptr, kMid, {0, 40}, {440, 248});
    bg->raycastTarget = true;
    card->bg = bg;
    GameObject* bgObject = bg->gameObject();
    ui::Picture("Frame", bgObject, engine::Picture::Frame(440, 248, 10, 3, {1.0f, 0.82f, 0.36f, 0.9f}), kMid,
                {0, 0}, {440, 248});
    card->logo = ui::Picture("logo", bgObject, nullptr, {0, 1}, {44, -44}, {64, 64});
    GameObject* tag = ui::Node("Tag", bgObject, {1, 1}, {-36, -20}, {60, 30});
    ui::Picture("Back", tag, engine::Picture::RoundedPanel(60, 30, 6, {0, 0, 0, 0.55f}), kMid, {0, 0},
                {60, 30});
    ui::Label("Text", tag, "广告", 20, vec4(1, 1, 1, 0.85f), kMid, {0, 1}, {60, 30},
              engine::TextAnchor::MiddleCenter, false);
    // Anchored to the picture's bottom edge and centred 64 below it, so the 80 high button starts
    // 24 under the picture. It is still the picture's child and is shown and hidden with it.
    engine::Button* click = ui::Button("clickBtn", bgObject, nullptr, "", 0, {0.5f, 0}, {0, -64}, {240, 80});
    card->adtext = ui::Label("adtext", click->gameObject(), "", 36, kInk, kMid, {0, 2}, {240, 80});
    card->adtext->bold = true;
    card->clickBtn = click->gameObject();
    // Hides the picture with its logo, tag and button in one step. The holder stays active, and
    // with it the component that has the references to them.
    bgObject->SetActive(false);
}
}  // namespace

TimerReward* BuildOnlineReward(GameObject* canvas) {
    // The box, on the right below the menu buttons.
    GameObject* box = ui::Node("OnlineReward", canvas, {1, 1}, {-90, -250}, {150, 170});
    auto* reward = box->AddComponent<TimerReward>();
    engine::Image* shine = ui::Picture("shines", box, art::Sunburst(240, {1.0f, 0.85f, 0.4f, 0.8f}, 12), kMid,
                                       {0, 20}, {240, 240});
    engine::Transform* shineTransform = &shine->transform();
    // A full turn in 8 seconds, 45 degrees a second. The end angle of -360 looks the same as the
    // start and the linear ease keeps the speed even, so the endless loop shows no seam. The
    // callback writes through a plain pointer, so the owner given to the tween has to stay the
    // object that this transform belongs to.
    engine::DOValue(
        0, -360, 8,
        [shineTransform](float a) {
            shineTransform->SetLocalEulerAngles({0, 0, a});
        },
        engine::Ref<engine::Object>(shine->gameObject()))
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
    shine->gameObject()->SetActive(false);
    reward->shines = shine->gameObject();
    // Both chest pictures are set before the button, which takes closeSprite as its first picture.
    // They are the same size, so one can replace the other in place.
    reward->closeSprite = menuart::Chest(128, false);
    reward->openSprite = menuart::Chest(128, true);
    engine::Button* button =
        ui::Button("UnopenBox", box, reward->closeSprite, "", 0, kMid, {0, 20}, {128, 128});
    reward->UnopenBox = button->GetComponent<engine::Image>();
    engine::Ref<TimerReward> rewardRef(reward);
    button->onClick.AddListener(engine::Ref<engine::Object>(box), [rewardRef] {
        if (rewardRef) rewardRef->OnButtonClick();
    });
    ui::Picture("TimeBack", box, engine::Picture::RoundedPanel(150, 40, 18, {0.05f, 0.02f, 0.08f, 0.75f}),
                kMid, {0, -56}, {150, 40});
    // Shows the full waiting time from the start, taken from the same constant as TimerReward's
    // own.
    reward->Time = ui::Label("Time", box, TimerReward::NumberToMinute(TimerReward::kWaitSeconds), 26, kCream,
                             kMid, {0, -56}, {150, 40});

    // The reward panel: the reward on the left, a native ad card on the right.
    GameObject* panel = ui::FullNode("ReceivePanel", canvas);
    // BuildWorldMenus finds this panel by its name, ReceivePanel, to add ripples and the Esc
    // handler. No button made here has Close in its name, so Esc finds none of them to press and a
    // choice has to be made.
    ui::Picture("Dim", panel, nullptr, kMid, {0, 0}, {5760, 3240}, {0.02f, 0, 0.04f, 0.6f})->raycastTarget =
        true;
    const vec2 size{1100, 620};
    GameObject* frame = MenuFrame("Frame", panel, size, "在线奖励");
    ui::Picture("Glow", frame, art::Glow(360, {1.0f, 0.85f, 0.45f, 0.7f}), kMid, {-260, 80}, {360, 360});
    ui::Picture("Chest", frame, menuart::Chest(240, true), kMid, {-260, 80}, {240, 240});
    reward->RewardPanelText =
        ui::Label("RewardPanelText", frame, "", 44, kGoldText, kMid, {-260, -80}, {480, 70});
    // The two buttons share the left half: this one covers x -490 to -270 and the double one -260
    // to -20, short of the separator at 30.
    reward->NormalGetBtn =
        ui::Button("NormalGetBtn", frame, art::ButtonPicture(art::ButtonStyle::Jade, 220, 96), "领取", 40,
                   kMid, {-380, -200}, {220, 96});
    reward->DoubleGetBtn =
        ui::Button("DoubleGetBtn", frame, art::ButtonPicture(art::ButtonStyle::Gold, 240, 96), "双倍领取", 40,
                   kMid, {-140, -200}, {240, 96}, kInk);
    ui::Picture("Video", reward->DoubleGetBtn->gameObject(), menuart::VideoBadge(44), {0, 1}, {10, -10},
                {44, 44});
    ui::Picture("Separator", frame, nullptr, kMid, {30, -20}, {2, 440}, vec4(glm::vec3(kGoldText), 0.35f));
    // At 440 wide the card covers x 60 to 500, inside the frame's right edge at 550.
    BuildNativeCard(frame, {280, -10});
    // Either choice closes the panel: one reward a box.
    HideOnClick(reward->NormalGetBtn.get(), panel);
    HideOnClick(reward->DoubleGetBtn.get(), panel);
    reward->ReceivePanel = panel;
    panel->SetActive(false);
    return reward;
}
