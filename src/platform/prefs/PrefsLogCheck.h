#pragma once
// Checks the store's write-ahead log ("<file>-wal") before SQLite opens it. SQLite silently ignores a
// log whose header is garbage, and every frame from the first one that fails its checksum, and then
// writes over them: the writes they held would be gone without a word. Finding that first lets the
// store keep a copy of the bytes.
#include <string>

namespace engine::prefs_files {

// "" when the log at `walPath` is absent, empty or sound, else what is wrong with it in a few words
// ("its header is not a log's", "frame 3 of 8 fails its checksum"). A last frame cut short, frames
// left over from before the log last started again, and frames past the last commit the index at
// `shmPath` records are no damage: they are what kills, failed writes and restarts leave behind.
std::string LogDamage(const std::string& walPath, const std::string& shmPath);

}  // namespace engine::prefs_files
