#pragma once
// The loaded copy of one content table, behind its static Instance() (`return TableCache<EggTable>::Get();`).
//
// The game does not know where its tables come from: the content registers each table's loader at
// set-up (SetLoader). Get() loads the table on first use, and again once the tables were unloaded or
// redirected (UnloadAllTables() moved TableGeneration() on). A failed load throws and caches nothing, so
// the next call retries. Get() before any loader was registered throws std::logic_error: a set-up fault.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

// Counts unloads; starts at 1. Every cache compares it with the generation it loaded at.
unsigned TableGeneration();
// Forgets every loaded table; the next Get() of each loads it again.
void UnloadAllTables();

template <class T>
class TableCache {
  public:
    using Loader = T (*)();
    TableCache() = delete;

    // A different loader forgets the table loaded by the last one; the same one keeps it.
    static void SetLoader(Loader load) {
        State& s = Slot();
        if (s.load == load) return;
        s.load = load;
        s.table.reset();
    }
    static bool HasLoader() { return Slot().load != nullptr; }

    static T& Get() {
        State& s = Slot();
        if (!s.load)
            throw std::logic_error(std::string("no loader registered for table ") + typeid(T).name() +
                                   " (the content registers its loaders at set-up)");
        if (!s.table || s.generation != TableGeneration()) {
            s.table.reset();
            s.table = std::make_unique<T>(s.load());
            s.generation = TableGeneration();
        }
        return *s.table;
    }

  private:
    struct State {
        Loader load = nullptr;
        std::unique_ptr<T> table;
        unsigned generation = 0;
    };
    static State& Slot() {
        static State state;
        return state;
    }
};
