/*
 * Static helpers for vectors, maps and strings that give a default value where a plain lookup
 * would fail. The array and list classes share the two functions in detail, so a change there
 * affects both. No state is kept between calls.
 */
#pragma once
// Small conveniences over containers and texts, with fixed behaviour at their edges.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

namespace fw {

namespace detail {
// Shuffles only the items from start to start + length - 1, which must lie inside the vector. A
// length of 1 or less changes nothing.
template <class T>
void ShuffleRange(std::vector<T>& items, int start, int length) {
    // A fresh generator each call; Fisher-Yates from the back.
    std::mt19937 rng(engine::Random::FreshSeed());
    for (int n = length; n > 1; --n) {
        // Both bounds are inclusive. With start 2 and length 3, the first round picks from 2 to 4
        // and swaps with 4, the second picks from 2 to 3 and swaps with 3. An item may be swapped
        // with itself, which an even shuffle needs.
        std::uniform_int_distribution<int> pick(start, start + n - 1);
        int k = pick(rng);
        std::swap(items[static_cast<std::size_t>(k)], items[static_cast<std::size_t>(start + n - 1)]);
    }
}

template <class T>
T TryGetAt(const std::vector<T>* items, int index) {
    // The sign is tested before the cast, which would turn -1 into a huge index. The default T
    // returned here looks the same as a stored default, so callers that must tell them apart have
    // to check the size.
    if (!items || index < 0 || static_cast<std::size_t>(index) >= items->size()) return T{};
    return (*items)[static_cast<std::size_t>(index)];
}
}  // namespace detail

// Arrays are vectors of fixed length here; a null array is a null pointer.
class ArrayExtension {
public:
    template <class T>
    static T TryGet(const std::vector<T>* array, int index) { return detail::TryGetAt(array, index); }
    template <class T>
    static T TryGet(const std::vector<T>& array, int index) { return detail::TryGetAt(&array, index); }

    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* array) { return !array || array->empty(); }

    template <class T>
    static std::vector<T> CopyToNewArray(const std::vector<T>& array) { return array; }

    template <class T>
    static void Shuffle(std::vector<T>& array) { detail::ShuffleRange(array, 0, static_cast<int>(array.size())); }

    // comparison is three-way: negative when a comes before b, zero when equal, positive
    // otherwise. Equal items may change their order, since std::sort is not stable.
    template <class T, class Comparison>
    static void Sort(std::vector<T>& array, Comparison comparison) {
        std::sort(array.begin(), array.end(), [&](const T& a, const T& b) { return comparison(a, b) < 0; });
    }
};

class ListExtension {
public:
    template <class T>
    static T TryGet(const std::vector<T>* list, int index) { return detail::TryGetAt(list, index); }
    template <class T>
    static T TryGet(const std::vector<T>& list, int index) { return detail::TryGetAt(&list, index); }

    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) { return !list || list->empty(); }

    template <class T>
    static void Shuffle(std::vector<T>& list) { detail::ShuffleRange(list, 0, static_cast<int>(list.size())); }
    template <class T>
    static void Shuffle(std::vector<T>& list, int start) {
        // Shuffles from start to the end: 5 items with start 2 give a length of 3. A start at or
        // past the end leaves the list alone; a negative one is not allowed.
        detail::ShuffleRange(list, start, static_cast<int>(list.size()) - start);
    }
    // start and length must lie inside the list.
    template <class T>
    static void Shuffle(std::vector<T>& list, int start, int length) { detail::ShuffleRange(list, start, length); }
};

class DictionaryExtension {
public:
    // Looks up without inserting, unlike operator[], so it works on a const map. A missing key
    // gives a default value.
    template <class Map>
    static typename Map::mapped_type TryGet(const Map& map, const typename Map::key_type& key) {
        auto it = map.find(key);
        return it == map.end() ? typename Map::mapped_type{} : it->second;
    }

    // The key is not const here, unlike in the map's own pairs, so entries can be moved and the
    // list can be sorted.
    template <class Map>
    using Pair = std::pair<typename Map::key_type, typename Map::mapped_type>;
    template <class Map>
    using Predicate = std::function<bool(const Pair<Map>&)>;

    template <class Map>
    static std::vector<Pair<Map>> ToListByKeyValuePair(const Map& map, const Predicate<Map>& predicate = nullptr) {
        std::vector<Pair<Map>> list;
        ToListByKeyValuePair(map, list, predicate);
        return list;
    }

    template <class Map>
    static void ToListByKeyValuePair(const Map& map, std::vector<Pair<Map>>& list,
                                     const Predicate<Map>& predicate = nullptr) {
        // Earlier content of the list is dropped, not added to. The result follows the map's own
        // iteration order.
        list.clear();
        for (const auto& [k, v] : map) {
            Pair<Map> pair{k, v};
            // An empty predicate accepts every entry. It sees the copied pair, which is moved into
            // the list only after the test.
            if (!predicate || predicate(pair)) list.push_back(std::move(pair));
        }
    }
};

// Ordinal comparisons, byte by byte.
class StringExtension {
public:
    // An empty b matches any text, here and in CustomEndsWith, and case counts.
    static bool CustomStartsWith(std::string_view a, std::string_view b) { return a.starts_with(b); }
    static bool CustomEndsWith(std::string_view a, std::string_view b) { return a.ends_with(b); }
    static std::string EmptyToValue(std::string_view origin, std::string_view replace) {
        // Only a length of zero counts as empty; a single space is kept. The result is a copy, so
        // it may outlive both views.
        return std::string(origin.empty() ? replace : origin);
    }
};

}  // namespace fw
