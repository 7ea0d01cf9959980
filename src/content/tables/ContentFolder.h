#pragma once
// The one folder every content file is read from: tables/, scenes/, models/, ads/ and whatever a new
// kind of content adds beside them. It is the source tree's assets/ unless the app (--assets DIR) or
// a test says otherwise. Every loader of a content file names its file through Path():
//
//   ContentFolder::Path("scenes/world.json")   // <folder>/scenes/world.json
//
// so one --assets switches all of them. Set() also unloads every table (their caches read again);
// loaders that keep their own copy compare Generation() with the one they loaded at.
#include <string>
#include <string_view>

class ContentFolder {
  public:
    ContentFolder() = delete;

    // Setting the folder it already is changes nothing.
    static void Set(std::string folder);
    // The installed content (share/eggborn beside the installed binary's bin/), or else the source
    // tree's assets/.
    static std::string Default();
    static const std::string& Get();
    // `relative` below the folder ("tables/EnemyTable.json").
    static std::string Path(std::string_view relative);
    // Moves on at every Set(); starts at 1.
    static unsigned Generation();
};
