/*
 * Runs a draw through two cooperating parts: the Schedule coroutine changes rewardTime, the delay
 * between halo steps, while Update moves the halo on whenever that much time has gathered. The
 * winning index is picked at the press, and the halo stops when it reaches that cell after
 * Schedule has set drawWinning. OnClickDrawFun starts a draw, and PlaceHalo ends it and queues the
 * reward.
 */
#include "menus/RotaryTablePanel.h"

#include "core/TimeManager.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "progression/HatchEgg.h"
#include "progression/UiManager.h"

void RotaryTablePanel::SetIsOnClickPlaying(bool value) {
    isOnClickPlaying = value;
    if (engine::GameObject* f = eff_TurnFrame.get()) f->SetActive(value);
}

void RotaryTablePanel::SetDrawEnd(bool value) {
    drawEnd = value;
    if (engine::GameObject* f = eff_SelectFrame.get()) f->SetActive(value);
}

void RotaryTablePanel::Start() {
    if (_started) return;  // already run by an early press
    if (drawBtn)
        drawBtn->onClick.AddListener(engine::Ref<engine::Object>(this), [this] { OnClickDrawFun(); });
    rewardCellArr.clear();
    rewardTransArr.clear();
    if (engine::GameObject* parent = rewardImgTran.get())
        for (engine::Transform* child : parent->transform().children()) {
            // Both lists get one entry per child, even for a child without a RotaryCell, so an
            // index means the same cell in each and matches the child order.
            rewardTransArr.emplace_back(&child->gameObject());
            rewardCellArr.emplace_back(child->gameObject().GetComponent<RotaryCell>());
        }
    rewardTime = setrewardTime;
    rewardTiming = 0;
    SetDrawEnd(false);
    drawWinning = false;
    SetIsOnClickPlaying(false);
    _started = true;
}

void RotaryTablePanel::RePrepare() {
    if (isOnClickPlaying) return;
    rewardTime = setrewardTime;
    rewardTiming = 0;
    SetDrawEnd(false);
    drawWinning = false;
    SetIsOnClickPlaying(false);
    for (auto& cell : rewardCellArr)
        if (RotaryCell* c = cell.get()) c->ShowEff(RotaryCell::EffType::all, false);
}

void RotaryTablePanel::OnClickDrawFun() {
    if (ADManager::_instance) ADManager::_instance->onEvent("clickSelection");
    if (isOnClickPlaying) return;
    // A press before the panel's first frame still finds its cells.
    if (!_started) Start();
    // Starting at -1 makes the first step land on cell 0.
    haloIndex = -1;
    // Has to come before the playing flag is raised, since RePrepare returns at once during a
    // draw.
    RePrepare();
    MusicManager::Sound(12);
    rewardIndex = engine::Random::Range(0, static_cast<int>(rewardCellArr.size()));
    SetIsOnClickPlaying(true);
    SetDrawEnd(false);
    drawWinning = false;
    StartSequence(Schedule());
}

engine::Sequence RotaryTablePanel::Schedule() {
    const float n = setrewardTime / 0.05f;
    rewardTime = setrewardTime;
    // Stopping one step short of n keeps the interval above zero: with setrewardTime 0.5, n is 10
    // and nine steps bring it down to about 0.05. The later loop then adds 0.02 six times, ending
    // near 0.17.
    for (int i = 0; static_cast<float>(i) < n - 1; ++i) {
        co_await engine::WaitForSeconds{0.05f};
        rewardTime -= 0.05f;
    }
    co_await engine::WaitForSeconds{2.0f};
    for (int i = 0; static_cast<float>(i) < n - 4; ++i) {
        co_await engine::WaitForSeconds{0.05f};
        rewardTime += 0.02f;
    }
    co_await engine::WaitForSeconds{0.5f};
    drawWinning = true;
}

void RotaryTablePanel::Update() {
    if (engine::Input::GetKeyDown(engine::Key::F)) RePrepare();
    if (isOnClickPlaying && !drawEnd && !rewardCellArr.empty()) StepHalo();
}

void RotaryTablePanel::StepHalo() {
    rewardTiming += engine::Time::deltaTime();
    if (rewardTiming < rewardTime) return;
    // Time beyond the interval is dropped, so the halo moves at most one cell per frame and never
    // skips one.
    rewardTiming = 0;
    haloIndex = haloIndex + 1 >= static_cast<int>(rewardCellArr.size()) ? 0 : haloIndex + 1;
    PlaceHalo(haloIndex);
}

void RotaryTablePanel::PlaceHalo(int i) {
    MusicManager::Sound(14);
    if (HatchEgg* display = hatchEgg.get()) display->ShowEgg(i);
    const int count = static_cast<int>(rewardCellArr.size());
    // Cell 0 follows the last cell: in a ring of 8, i = 0 turns off cell 7.
    const int previous = i == 0 ? count - 1 : i - 1;
    if (RotaryCell* c = rewardCellArr[previous].get()) c->ShowEff(RotaryCell::EffType::turn, false);
    RotaryCell* cell = rewardCellArr[i].get();
    if (cell) cell->ShowEff(RotaryCell::EffType::turn, true);
    // Before drawWinning is set the chosen cell is passed like the others; afterwards the halo may
    // still need almost a full round to reach it.
    if (!drawWinning || i != rewardIndex) return;
    if (cell) {
        cell->ShowEff(RotaryCell::EffType::select, true);
        cell->ShowEff(RotaryCell::EffType::turn, false);
    }
    SetIsOnClickPlaying(false);
    SetDrawEnd(true);
    TimeManager::DelayCallBack(
        1.5f,
        [i] {
            MusicManager::Sound(13);
            if (UiManager::Instance) UiManager::Instance->ShowLuckyGet(i);
            engine::Prefs().SetInt("EggId", i);
            engine::Prefs().Save();
        },
        engine::Ref<engine::Object>(this));
}
