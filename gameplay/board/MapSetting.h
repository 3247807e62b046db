#pragma once
// The board constants: a 65 x 57 grid of 11-unit cells, 88-unit tiles, a slot bar of 8 slots of
// which 7 (8 with the extra slot) can be used, 30 tile types.
namespace game {

struct MapSetting {
    int rowLength = 65;
    int columnLength = 57;
    int selectedAreaLength = 8;
    int currentAreaLength = 7;
    int itemTypeLength = 30;
    float sizeX = 11;
    float sizeY = 11;
    float blockSize = 88;
};

// Derived figures used all over the board.
namespace board {
inline constexpr int kRows = 65;
inline constexpr int kColumns = 57;
inline constexpr int kCells = kRows * kColumns;  // 3705
inline constexpr int kSlots = 8;
inline constexpr int kSpecialStacks = 3;
inline constexpr int kTypes = 30;
inline constexpr int kRedType = 3;  // the red-packet tile
inline constexpr int kLayers = 201;
inline constexpr int kCoverRange = 7;  // a tile spans 8 cells, so tiles 7 cells apart still overlap
inline constexpr float kCell = 11;
inline constexpr float kBlock = 88;

inline constexpr int CellIndex(int row, int column) { return column + row * kColumns; }
inline constexpr int RowOf(int cell) { return cell / kColumns; }
inline constexpr int ColumnOf(int cell) { return cell % kColumns; }
inline constexpr bool IsCell(int cell) { return cell >= 0 && cell < kCells; }
}  // namespace board

}  // namespace game
