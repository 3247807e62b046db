#pragma once
// In-place shuffles and swaps of random-access containers (std::vector, std::array, ...).
#include <cstddef>
#include <random>
#include <utility>

#include "framework/core/LogUtil.h"
#include "platform/engine/Random.h"

namespace game {

class MathUtil {
public:
    // Each index i trades places with a j drawn from 0 to count - 2, so the last index is never drawn;
    // a fresh generator per call (engine::Random::FreshSeed), not the game's shared one.
    template <class Array>
    static Array& ArrayRandom(Array& array) {
        return Shuffle(array);
    }
    template <class List>
    static List& ListRandom(List& list) {
        return Shuffle(list);
    }

    // An index outside the list is logged and the list left as it is.
    template <class List>
    static List& Swap(List& list, int index1, int index2) {
        const auto count = static_cast<long long>(std::size(list));
        if (index1 < 0 || index2 < 0 || index1 >= count || index2 >= count) {
            fw::LogUtil::LogError("MathUtil::Swap->index out of range");
            return list;
        }
        using std::swap;
        swap(list[static_cast<std::size_t>(index1)], list[static_cast<std::size_t>(index2)]);
        return list;
    }

private:
    template <class C>
    static C& Shuffle(C& items) {
        std::mt19937 random{engine::Random::FreshSeed()};
        for (std::size_t i = 0; i < std::size(items); ++i) {
            const std::size_t count = std::size(items);
            std::size_t j = 0;
            if (count > 1) j = std::uniform_int_distribution<std::size_t>(0, count - 2)(random);
            if (j != i) {
                using std::swap;
                swap(items[i], items[j]);
            }
        }
        return items;
    }
};

}  // namespace game
