#pragma once
// Unique int ids counting up from the start id. An id is not handed out again before the counter
// wraps at the largest int (which is never handed out); after a wrap, ids still in use are skipped.
#include <string>
#include <unordered_set>
#include <vector>

namespace fw {

class IDPool {
public:
    IDPool() : IDPool(0) {}
    explicit IDPool(int startID) : curID_(startID), startID_(startID) {}

    std::string PoolName() const { return "IDPool"; }

    int Get();
    // An id that is not in use is ignored.
    void Recycle(int id);

private:
    int curID_;
    int startID_;
    std::unordered_set<int> usedID_;
    // Set nodes kept for reuse, so a steady stream of ids allocates nothing.
    std::vector<std::unordered_set<int>::node_type> spare_;
};

}  // namespace fw
