/*
 * Runs the gallery's two pages over one list of names. Show builds the turntable creature, fits it
 * to size and collects its animation states, then BuildClipButtons makes a button for each state
 * and PlayState starts one, so these steps must stay in that order. SetOverview swaps the pages
 * and builds the grid when it is first opened; later openings reuse it. Update handles the keys
 * and the spin. LateUpdate places the camera for the current page and, on the grid page, lets
 * FitLabels project the label points through that camera.
 */
#include "content/models/GalleryCtrl.h"

#include <algorithm>
#include <cmath>

#include "content/models/BodyPlans.h"
#include "content/models/CreatureModel.h"
#include "content/models/CreaturePrefabs.h"
#include "content/models/GalleryLabels.h"
#include "content/ui/UiBuild.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/ModelRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "progression/BeastEnums.h"
#include "progression/ContentEnums.h"
#include "progression/EggTable.h"
#include "progression/PlayerTable.h"

using engine::GameObject;
using glm::vec2;
using glm::vec3;
namespace ui = uibuild;

namespace {
constexpr float kCell = 3.2f;        // metres between creatures on the overview
constexpr float kShown = 2.5f;       // the creature on the turntable is scaled to this size
constexpr float kLabelSize = 30;     // the overview's largest label font
constexpr float kRowSpacing = 1.3f;  // rows further apart than columns, leaving room for the labels
const vec3 kOverviewAt(0, 0, 60);    // the overview grid stands away from the turntable (its root is there)

bool IsBoss(const std::string& n) { return n == "血猿" || n == "巨蝎" || n == "火龙"; }

CreatureRole RoleFor(const std::string& name) {
    // The egg check comes first, so an egg plan stays an egg whatever its name. A name without a
    // plan still gets Boss or Monster.
    const BodyPlan* plan = BodyPlans::Find(name);
    if (plan && plan->kind == BodyKind::Egg) return CreatureRole::Egg;
    return IsBoss(name) ? CreatureRole::Boss : CreatureRole::Monster;
}

struct Bounds {
    // Starts inverted, so the first vertex replaces both corners, and lo.x > hi.x afterwards means
    // that no vertex was seen.
    vec3 lo{1e9f}, hi{-1e9f};
};
// Everything of the model at rest (wings and tails too), in the root's space.
Bounds FullBounds(GameObject& go) {
    Bounds b;
    auto* renderer = go.GetComponentInChildren<engine::ModelRenderer>(true);
    // A model without a renderer, or further down without vertices, counts as a unit cube, which
    // gives callers a size they can scale by.
    if (!renderer) return {vec3(-0.5f), vec3(0.5f)};
    std::vector<glm::mat4> m;
    renderer->model().ComputeMatrices(renderer->transform().localToWorldMatrix(), m);
    // The part matrices start from the renderer's world matrix; this inverse brings the points
    // back into the root's own space. The bounds therefore don't depend on the root's placement or
    // scale, and Show can measure after parenting to a turned table.
    const glm::mat4 toRoot = glm::inverse(go.transform().localToWorldMatrix());
    const auto& parts = renderer->model().parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].mesh) continue;
        for (const vec3& v : parts[i].mesh->positions) {
            const vec3 w = vec3(toRoot * m[i] * glm::vec4(v, 1));
            b.lo = glm::min(b.lo, w);
            b.hi = glm::max(b.hi, w);
        }
    }
    if (b.lo.x > b.hi.x) return {vec3(-0.5f), vec3(0.5f)};
    return b;
}

engine::PicturePtr ButtonFace(int w, int h, bool lit) {
    return engine::Picture::RoundedPanel(
        w, h, h * 0.45f, lit ? glm::vec4(0.95f, 0.72f, 0.25f, 0.95f) : glm::vec4(0.08f, 0.06f, 0.12f, 0.8f),
        {1.0f, 0.82f, 0.36f, 0.9f}, 2.5f);
}

// A creature to look at: its model, animation and shadow only. The game's behaviours stay out of
// the gallery (a monster with no beast to see would hide itself, a beast would walk off the table).
GameObject* BuildOnShow(const std::string& name) {
    GameObject* go = BuildCreatureModel(name, RoleFor(name));
    if (!go) return nullptr;
    const Bounds b = FullBounds(*go);
    const vec3 size = b.hi - b.lo;
    auto* shadow = go->AddComponent<engine::ContactShadow>();
    // Half the larger of the weighted width and depth: a model 1 wide and 2 long gives max(1.15,
    // 1.7) / 2 = 0.85.
    shadow->radius = std::max(0.12f, 0.5f * std::max(size.x * 1.15f, size.z * 0.85f));
    shadow->opacity = 0.5f;
    return go;
}
}  // namespace

std::string GalleryRankOf(const std::string& name) {
    const BodyPlan* plan = BodyPlans::Find(name);
    if (plan && plan->kind == BodyKind::Egg) {
        for (const EggInfo& e : EggTable::Instance().eggInfos)
            if (e.modelTemplate == "Egg/" + name)
                return "神兽蛋 · " + std::string(EnumNameOf<MonsterType>(static_cast<int>(e.monsterType)));
        return "神兽蛋";
    }
    std::string rank;
    const PlayerTable& player = PlayerTable::Instance();
    // Pools are searched in StateType order and rank.empty() keeps the first match, so a beast
    // found in several pools is listed under the lowest state value.
    for (int s = 0; s < EnumCount<StateType>(); ++s)
        if (const MonsterPool* pool = player.PoolOf(s))
            for (const MonsterData& m : pool->Monsters)
                if (m.modelTemplate == "Beast/" + name && rank.empty())
                    rank = "神兽 · " + std::string(EnumNameOf<StateType>(s));
    if (IsBoss(name)) return rank.empty() ? "首领" : rank + "  ·  首领";
    if (!rank.empty()) return rank;
    return "野怪";
}

void GalleryCtrl::Start() {
    // This rebuilds the creature even if the builder has already shown one. The inner max keeps
    // clamp's upper bound from falling below 0 when there are no names.
    Show(std::clamp(_index, 0, std::max(0, int(names.size()) - 1)));
    if (_overview) {
        // SetOverview ignores a request for the current state, so the flag is cleared first to
        // make it apply the page visibility again.
        _overview = false;
        SetOverview(true);
    }
}

void GalleryCtrl::Show(int index) {
    if (names.empty()) return;
    const int n = int(names.size());
    // The second modulo handles negative steps, since % keeps the sign: with 5 names, -1 becomes
    // -1 + 5 = 4, and 5 becomes 0.
    _index = ((index % n) + n) % n;
    if (GameObject* old = _creature.get()) GameObject::Destroy(old);
    const std::string& name = names[_index];
    GameObject* table = turntable.get();
    GameObject* go = BuildOnShow(name);
    if (!go) return;
    if (table) go->transform().SetParent(&table->transform(), false);
    const Bounds b = FullBounds(*go);
    const vec3 size = b.hi - b.lo;
    // Width, depth and height must all fit: a model 5 wide, 1 high and 2 deep gets min(2.5 / 5,
    // 2.0 / 1) = 0.5. The 0.05 floors prevent a division by zero.
    const float k =
        std::min(kShown / std::max({size.x, size.z, 0.05f}), kShown * 0.8f / std::max(size.y, 0.05f));
    go->transform().SetLocalScale(vec3(k));
    // The bounds are unscaled, so their centre is multiplied by k to bring it over the turntable's
    // axis. Height is not corrected: the model's own y = 0 is set on the top disc.
    go->transform().SetLocalPosition(
        vec3(-(b.lo.x + b.hi.x) * 0.5f * k, 0.17f, -(b.lo.z + b.hi.z) * 0.5f * k));
    _creature = go;
    if (engine::Text* t = title.get()) ui::SetText(t, name);
    if (engine::Text* r = rank.get()) ui::SetText(r, GalleryRankOf(name));
    _states.clear();
    if (auto* anim = go->GetComponent<engine::Animator>(); anim && anim->controller())
        for (const auto& s : anim->controller()->states()) _states.push_back(s.name);
    BuildClipButtons();
    // A creature that lacks the wanted state falls back to its first one.
    const auto idle = std::find(_states.begin(), _states.end(), holdState.empty() ? "Idle_1" : holdState);
    PlayState(idle == _states.end() ? 0 : int(idle - _states.begin()));
}

void GalleryCtrl::PlayState(int index) {
    GameObject* go = _creature.get();
    if (!go || _states.empty()) return;
    // Unlike Show, this stops at the ends: with 5 states, key 9 plays the fifth, and Down on the
    // last state plays it again.
    index = std::clamp(index, 0, int(_states.size()) - 1);
    _state = _states[index];
    if (auto* anim = go->GetComponent<engine::Animator>()) {
        if (holdState.empty()) {
            anim->CrossFade(_state, 0.15f, 0);
        } else {
            anim->Play(_state, holdTime);
            anim->SetSpeed(0);
            anim->Advance(0.0001f);
        }
    }
    // The lit button is found by its child position, so the bar's children must follow the order
    // of _states.
    if (GameObject* bar = clipBar.get())
        for (int i = 0; i < bar->transform().childCount(); ++i) {
            auto* img = bar->transform().GetChild(i)->gameObject().GetComponent<engine::Image>();
            if (img) img->sprite = ButtonFace(170, 60, i == index);
        }
}

void GalleryCtrl::BuildClipButtons() {
    GameObject* bar = clipBar.get();
    if (!bar) return;
    // Runs backwards so that the remaining indexes stay valid if a child leaves the list as it is
    // destroyed.
    for (int i = bar->transform().childCount() - 1; i >= 0; --i)
        GameObject::Destroy(&bar->transform().GetChild(i)->gameObject());
    // Rows of up to eight, the first row lowest.
    const int perRow = 8, count = int(_states.size());
    for (int i = 0; i < count; ++i) {
        // Each row is centred on its own count: 10 states give eight buttons from x = -644 to 644,
        // then two at -92 and 92, 72 units higher.
        const int row = i / perRow, inRow = std::min(perRow, count - row * perRow), col = i % perRow;
        const vec2 at((col - (inRow - 1) * 0.5f) * 184, row * 72.0f);
        engine::Button* b = ui::Button("Clip_" + _states[i], bar, ButtonFace(170, 60, false), _states[i], 26,
                                       {0.5f, 0}, at, {170, 60}, {1, 0.95f, 0.85f, 1});
        engine::Ref<GalleryCtrl> self(this);
        b->onClick.AddListener(engine::Ref<engine::Object>(this), [self, i] {
            if (self) self->PlayState(i);
        });
    }
}

void GalleryCtrl::SetOverview(bool on) {
    if (on == _overview) return;
    _overview = on;
    if (on && _entries.empty()) BuildOverview();
    for (auto [ref, show] : {std::pair{stage, !on}, std::pair{singleUi, !on}, std::pair{overview, on},
                             std::pair{overviewUi, on}})
        if (GameObject* g = ref.get()) g->SetActive(show);
}

void GalleryCtrl::BuildOverview() {
    GameObject* root = overview.get();
    GameObject* labels = overviewUi.get();
    if (!root || !labels) return;
    const int n = int(names.size());
    // Wider than square: 12 names give ceil(sqrt(19.2)) = 5 columns. LateUpdate repeats this
    // formula to frame the grid, so change both together.
    const int columns = std::max(1, int(std::ceil(std::sqrt(n * 1.6f))));
    for (int i = 0; i < n; ++i) {
        GameObject* go = BuildOnShow(names[i]);
        // The cell is left empty, since positions come from i and not from the number built.
        if (!go) continue;
        go->transform().SetParent(&root->transform(), false);
        const Bounds b = FullBounds(*go);
        const vec3 size = b.hi - b.lo;
        const float k = std::min(kCell * 0.7f / std::max({size.x, size.z, 0.05f}),
                                 kCell * 0.6f / std::max(size.y, 0.05f));
        go->transform().SetLocalScale(vec3(k));
        const int col = i % columns, row = i / columns;
        // Columns are centred on x = 0. Each row lies 4.16 further towards -z, the side the camera
        // looks from, so row 0 is at the top of the screen.
        const vec3 cell((col - (columns - 1) * 0.5f) * kCell, 0, -row * kCell * kRowSpacing);
        go->transform().SetLocalPosition(cell -
                                         vec3((b.lo.x + b.hi.x) * 0.5f * k, 0, (b.lo.z + b.hi.z) * 0.5f * k));
        // Models face +z and the camera is on the -z side, so this turns them to within 20 degrees
        // of facing it.
        go->transform().SetLocalEulerAngles({0, 200, 0});
        if (auto* anim = go->GetComponent<engine::Animator>()) {
            anim->Play(holdState.empty() ? "Idle_1" : holdState, holdState.empty() ? 0.0f : holdTime);
            if (!holdState.empty()) anim->SetSpeed(0);
        }
        engine::Text* label = ui::Label("Label_" + names[i], labels, names[i], kLabelSize, {1, 1, 1, 1},
                                        {0, 0}, {0, 0}, {300, 44});
        // The label's point lies 0.42 of a cell nearer the camera than the creature, which puts it
        // lower on the screen.
        _entries.push_back(
            {label, ui::ShadowOf(label), kOverviewAt + cell + vec3(0, 0, -kCell * 0.42f), row});
    }
}

void GalleryCtrl::Update() {
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::G) || Input::GetKeyDown(Key::Tab)) SetOverview(!_overview);
    if (_overview) return;
    if (Input::GetKeyDown(Key::Right)) Step(1);
    if (Input::GetKeyDown(Key::Left)) Step(-1);
    // Looked up after the Step calls, which may have replaced both the creature and its state.
    const int at = int(std::find(_states.begin(), _states.end(), _state) - _states.begin());
    if (Input::GetKeyDown(Key::Down)) PlayState(at + 1);
    if (Input::GetKeyDown(Key::Up)) PlayState(at - 1);
    // Relies on the nine number keys having consecutive values from Num1.
    for (int k = 0; k < 9; ++k)
        if (Input::GetKeyDown(static_cast<Key>(static_cast<int>(Key::Num1) + k))) PlayState(k);
    if (Input::GetKeyDown(Key::Space)) _spinning = !_spinning;
    if (GameObject* t = turntable.get(); t && _spinning)
        t->transform().SetLocalEulerAngles(
            {0, t->transform().localEulerAngles().y + spin * engine::Time::deltaTime(), 0});
}

void GalleryCtrl::LateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    auto* ui = canvas ? canvas->GetComponent<engine::UICanvas>() : nullptr;
    const vec2 layout = ui ? ui->size() : vec2(1920, 1080);
    const float aspect = layout.x / std::max(layout.y, 1.0f);
    const float tanHalf = std::tan(glm::radians(cam->fieldOfView * 0.5f));
    // The distance is the larger of what height and width need. With a 36 degree field of view at
    // 16:9 that is 6.5 against 3.2, so height decides; below an aspect of about 0.88 width takes
    // over.
    if (!_overview) {
        // The turntable fills the middle of the screen whatever its shape.
        const float fit = std::max(kShown * 0.85f / tanHalf, kShown * 0.75f / (tanHalf * aspect));
        cam->transform().SetPosition(vec3(0, 1.1f + fit * 0.3f, -fit));
        cam->transform().LookAt(vec3(0, 0.95f, 0));
        return;
    }
    if (_entries.empty()) return;
    const int columns = std::max(1, int(std::ceil(std::sqrt(names.size() * 1.6f))));
    const int rows = (int(names.size()) + columns - 1) / columns;
    const float width = columns * kCell, depth = rows * kCell * kRowSpacing;
    // Pitched steeply down, far enough that the grid's width and depth both fit.
    const float pitch = glm::radians(62.0f);
    const float byWidth = (width * 0.5f + kCell * 0.3f) / (tanHalf * aspect);
    const float byDepth = (depth * std::sin(pitch) * 0.5f + kCell * 0.9f) / tanHalf;
    // The tilted grid's near edge is closer to the camera than its middle, by the term added here.
    // For 5 columns and 3 rows at 16:9, depth needs 25.8 and width 15.5, so d is about 25.8 + 2.9
    // = 28.7.
    const float d = std::max(byWidth, byDepth) + depth * 0.5f * std::cos(pitch);
    const vec3 middle = kOverviewAt + vec3(0, 0.4f, -(depth - kCell * kRowSpacing) * 0.5f);
    cam->transform().SetPosition(middle + vec3(0, std::sin(pitch), -std::cos(pitch)) * d);
    cam->transform().LookAt(middle);
    // Must follow the camera move, because the labels are projected through its current view.
    FitLabels();
}

void GalleryCtrl::FitLabels() {
    engine::Camera* cam = engine::Camera::main();
    auto* ui = canvas ? canvas->GetComponent<engine::UICanvas>() : nullptr;
    if (!cam || !ui) return;
    const float scale = ui->scaleFactor();
    const vec2 layout = ui->size();
    const glm::ivec2 pixels(int(layout.x * scale), int(layout.y * scale));
    const engine::CameraView view = cam->View();
    std::vector<LabelSlot> slots;
    for (const Entry& e : _entries) {
        const vec3 s = view.WorldToScreen(e.world, pixels);
        LabelSlot slot;
        // Dividing by the scale turns pixels into layout units, and y is flipped to run upwards
        // from the labels' bottom left anchor.
        slot.at = vec2(s.x / scale, (pixels.y - s.y) / scale);
        slot.row = e.row;
        if (engine::Text* t = e.label.get()) {
            const float was = t->fontSize;
            // Measured at one fixed size and divided by it, so last frame's fitted size has no
            // influence: a text 90 wide at size 30 gives width1 = 3.
            t->fontSize = kLabelSize;
            const vec2 measured = t->PreferredSize(scale) / kLabelSize;
            t->fontSize = was;
            slot.width1 = measured.x;
            slot.height1 = std::max(measured.y, 1.2f);
        }
        slots.push_back(slot);
    }
    const std::vector<LabelFit> fits = FitGridLabels(slots, kLabelSize);
    _boxes.clear();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        _boxes.push_back({slots[i].at, fits[i].size});
        for (engine::Text* t : {_entries[i].label.get(), _entries[i].shadow.get()}) {
            if (!t) continue;
            t->fontSize = fits[i].fontSize;
            // The shadow copy sits right and down by 6% of the font size, at least 1 unit: size 30
            // gives 1.8.
            const float d = t == _entries[i].shadow.get() ? std::max(1.0f, fits[i].fontSize * 0.06f) : 0.0f;
            if (auto* rt = t->GetComponent<engine::RectTransform>()) {
                rt->SetAnchoredPosition(slots[i].at + vec2(d, -d));
                rt->SetSizeDelta(fits[i].size + vec2(4, 4));
            }
        }
    }
}
