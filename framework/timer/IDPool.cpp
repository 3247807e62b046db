/*
 * Hands out ids from a moving counter and recycles the set nodes that record them.
 */
#include "framework/timer/IDPool.h"

#include <climits>

namespace fw {

int IDPool::Get() {
    if (curID_ == INT_MAX) curID_ = startID_;
    while (usedID_.contains(curID_)) {
        ++curID_;
        if (curID_ == INT_MAX) curID_ = startID_;
    }
    if (spare_.empty()) {
        usedID_.insert(curID_);
    } else {
        auto node = std::move(spare_.back());
        spare_.pop_back();
        // An extracted node's value is writable, so the old node can carry the new id.
        node.value() = curID_;
        usedID_.insert(std::move(node));
    }
    return curID_++;
}

void IDPool::Recycle(int id) {
    auto node = usedID_.extract(id);
    if (!node.empty()) spare_.push_back(std::move(node));
}

}  // namespace fw
