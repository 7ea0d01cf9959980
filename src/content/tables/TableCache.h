#pragma once
// The loaded copy of one content table, behind its static Instance().
//
// Get() loads the table on first use, and again once the tables were unloaded or redirected
// (Tables::Generation() moved on). A failed load throws and caches nothing, so the next call retries.
#include <memory>

#include "content/tables/Tables.h"

template <class T>
class TableCache {
  public:
    using Loader = T (*)();
    explicit TableCache(Loader load) : _load(load) {}

    T& Get() {
        if (!_table || _generation != Tables::Generation()) {
            _table.reset();
            _table = std::make_unique<T>(_load());
            _generation = Tables::Generation();
        }
        return *_table;
    }

  private:
    Loader _load;
    std::unique_ptr<T> _table;
    unsigned _generation = 0;
};
