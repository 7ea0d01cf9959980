/*
 * Checks when a table is loaded, kept, dropped and loaded again, by means of a loader that numbers
 * its loads.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/TableCache.h"

namespace {

struct CountedTable {
    int loads = 0;
};
int g_loads = 0;
CountedTable LoadCounted() { return CountedTable{++g_loads}; }
CountedTable LoadFailing() { throw std::runtime_error("broken file"); }

// Never given a loader, so asking for it throws.
struct Unregistered {};

TEST(TableCache, LoadsOnceUntilUnloadedAndRetriesAFailedLoad) {
    EXPECT_THROW(TableCache<Unregistered>::Get(), std::logic_error) << "no loader is a set-up fault";

    // Whatever an earlier run in this process left cached is forgotten first.
    g_loads = 0;
    UnloadAllTables();
    TableCache<CountedTable>::SetLoader(&LoadCounted);
    EXPECT_EQ(TableCache<CountedTable>::Get().loads, 1);
    EXPECT_EQ(TableCache<CountedTable>::Get().loads, 1) << "cached";
    TableCache<CountedTable>::SetLoader(&LoadCounted);
    EXPECT_EQ(TableCache<CountedTable>::Get().loads, 1) << "the same loader again keeps the table";
    UnloadAllTables();
    EXPECT_EQ(TableCache<CountedTable>::Get().loads, 2);

    // A different loader drops the cached table; otherwise the next Get would return table 2 and
    // not throw.
    TableCache<CountedTable>::SetLoader(&LoadFailing);
    EXPECT_THROW(TableCache<CountedTable>::Get(), std::runtime_error);
    EXPECT_THROW(TableCache<CountedTable>::Get(), std::runtime_error) << "nothing was cached";
    TableCache<CountedTable>::SetLoader(&LoadCounted);
    // The failing loader never touches the counter, so the next good load is number 3.
    EXPECT_EQ(TableCache<CountedTable>::Get().loads, 3);
}

}  // namespace
