/*
 * Watches the preference store and turns each change between saving and not saving into one toast.
 * EarlyUpdate compares the store's state with _stored, the last one told, and the text helpers
 * build the message in Chinese or English according to the bridge's isGuoNei.
 */
#include "host/SaveNotice.h"

#include <string>

#include "host/ADManager.h"

namespace {

// A problem without a wording here falls back to the store's own reason, in whatever language that
// is. It may be empty, and CannotSaveText then leaves out the colon.
std::string ReasonText(const engine::PrefsSaveState& state, bool chinese) {
    using engine::PrefsProblem;
    switch (state.problem) {
        case PrefsProblem::DiskFull:
            return chinese ? "磁盘已满" : "the disk is full";
        case PrefsProblem::NoPermission:
            return chinese ? "存档文件无法写入" : "the save file cannot be written";
        case PrefsProblem::Locked:
            return chinese ? "存档文件被其他程序占用" : "another program is using the save file";
        case PrefsProblem::DiskError:
            return chinese ? "磁盘读写出错" : "the disk reports an error";
        default:
            return state.reason;
    }
}

}  // namespace

std::string SaveNotice::CannotSaveText(const engine::PrefsSaveState& state, bool chinese) {
    const std::string reason = ReasonText(state, chinese);
    if (chinese) return reason.empty() ? "进度无法保存" : "进度无法保存：" + reason;
    return reason.empty() ? "Progress cannot be saved" : "Progress cannot be saved: " + reason;
}

std::string SaveNotice::SavedAgainText(bool chinese) {
    return chinese ? "进度已恢复保存" : "Progress is being saved again";
}

void SaveNotice::EarlyUpdate() {
    if (!engine::HasPrefs() || !ADManager::_instance) return;
    const engine::PrefsSaveState state = engine::Prefs().SaveState();
    // Only the stored flag is compared: if the disk is full and the file then becomes locked, with
    // no successful save seen between, no second toast follows.
    if (state.stored == _stored) return;
    _stored = state.stored;
    const bool chinese = ADManager::_instance->isGuoNei;
    ADManager::_instance->androidToast(_stored ? SavedAgainText(chinese) : CannotSaveText(state, chinese));
}
