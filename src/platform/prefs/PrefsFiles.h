#pragma once
// File chores of the SQLite preference store: the folder, moving a damaged file aside, atomic replace.
// Nothing here deletes a file the player's progress may live in.
#include <string>

namespace engine::prefs_files {

// The current UTC time as 20261223T013000Z (names of files moved aside).
std::string UtcStamp();

// Creates the folder of `file` (and its parents) when missing, then checks it can be written.
// Throws std::runtime_error naming the folder when either fails.
void EnsureWritableFolder(const std::string& file);

// Renames `file` to "<file>.corrupt-<UTC stamp>" (a free name: "-2", "-3"... is appended when taken),
// together with its "-wal", "-shm" and "-journal" companions. Returns the new name of `file`.
// Throws std::runtime_error when the rename fails, or when `file` is not a plain file (a folder is
// never moved).
std::string MoveAside(const std::string& file);

// Copies `file` to "<file>.corrupt-<UTC stamp>" (a free name, as MoveAside) and flushes the copy.
// Returns the copy's name. Throws std::runtime_error when the copy cannot be made whole.
std::string CopyAside(const std::string& file);

// Writes `line` to stderr as one line: line breaks and other control characters in it (a folder
// name, SQLite's integrity report) become "; " or a space, so each event is one line of the log.
void LogLine(const std::string& line);

// Flushes `file` to the disk (no-op on failure; returns whether it worked).
bool SyncFile(const std::string& file);
// Flushes the folder entry of `file`, so a rename within it survives a power cut.
void SyncFolderOf(const std::string& file);

// The last modification time of `file` as "2026-12-23 01:30:00 UTC", or "" when unknown.
std::string ModifiedUtc(const std::string& file);

}  // namespace engine::prefs_files
