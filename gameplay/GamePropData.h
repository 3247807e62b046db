#pragma once
// The server's prop figures for the level being played, by prop index (0 move-out, 1 clear,
// 2 shuffle, 3 relife; the price list also holds 4, the extra slot). Each list is absent until the
// first good "getPropCount" reply, and every later good reply replaces all five.
//
// The lists come from the server as they are, so an entry may be missing from a short reply; At
// answers nothing for it, and the tests that read it then take the prop as unknown: not held, not to
// be had.
#include <optional>
#include <vector>

namespace game {

namespace prop {
inline constexpr int kMoveOut = 0;
inline constexpr int kClear = 1;
inline constexpr int kShuffle = 2;
inline constexpr int kReLife = 3;
inline constexpr int kExtraGrid = 4;  // a price only
}  // namespace prop

struct GamePropData {
    std::optional<std::vector<int>> GetPropCountArray;  // obtained in the current level
    std::optional<std::vector<int>> PropCountArray;     // held now
    std::optional<std::vector<int>> MaxCount;           // most to obtain in the level; negative: no limit
    std::optional<std::vector<int>> videoTimes;         // how many more by video
    std::optional<std::vector<int>> PropCost;           // price in diamonds

    // The entry of index, when the list and the entry are there.
    static std::optional<int> At(const std::optional<std::vector<int>>& list, int index) {
        if (!list || index < 0 || index >= static_cast<int>(list->size())) return std::nullopt;
        return (*list)[static_cast<std::size_t>(index)];
    }
};

}  // namespace game
