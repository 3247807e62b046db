#pragma once
// What the scripted player sees of the screen, and what it does about it.
//
// The player knows the game only as a person at the phone does: the in-game window's board, slot bar
// and side stacks with their tile pictures, and the windows that wait for a tap. It reads them from
// the UI tree through the views of package GameScene, and it finds out whether a tile can be tapped
// the way a finger does: a tap at that point reaches the tile (Stage::HitTest), so a tile under
// another, a grey (untouchable) one and one behind a window are not candidates.
#include <string>
#include <vector>

#include "platform/gui/GObject.h"

namespace player {

// A tile a tap reaches: on the board or on top of a side stack.
struct SeenTile {
    gui::GObject* view = nullptr;
    std::string icon;  // the picture (its icon loader's URL), which tells the kinds apart
    int layer = 0;     // the board layer it lies in; -1 on a side stack
    gui::Vector2 at;   // a screen point where a tap reaches it
};

// A button that a window shows and waits for.
struct SeenButton {
    std::string window;  // the window's component name
    std::string button;  // the button's path of child names in it
    gui::Vector2 at;     // where the player taps it
    float rest = 0;      // seconds before the player presses it again (0: the player's patience)
    bool inTurn = false;  // taken in turn with the window's other such buttons
};

struct Sight {
    std::vector<SeenTile> pickable;   // in the order of the board's drawing, bottom first
    std::vector<std::string> bar;     // the slot bar's pictures, left to right
    std::vector<SeenButton> waiting;  // topmost window first
    // The in-game window's prop buttons that show a prop in hand (their "use" look) and that a tap
    // reaches: the move-out prop first, then the clear prop.
    std::vector<SeenButton> props;
};

// From this many tiles in the bar on, a player who cannot make a triple uses a prop in hand.
inline constexpr int kPropBarTiles = 5;

// The windows that wait for the player, and the button that a player presses in each. With
// anywhere set, the button is a mark to tap at and whatever of the window lies there takes the tap
// (the tap guide's pointer over its panel, a guide mask's hole over its trigger). A button with
// conditions waits only while each named controller shows its page (the look a player goes by: a red
// point, a button's claim face, the tab on show); the path of child names ends in the controller's
// name ("ButtonTask.redPointState"). With rest, a player who pressed it leaves it alone that long
// (the task window, opened now and then, not each time its red point is seen). With reads set, the
// button waits only while reads(window's view) holds for what the window's texts show (the
// withdrawable sum, the balance).
struct WindowButton {
    struct Shows {
        std::string controller;
        int page = 0;
    };
    std::string window;
    std::string button;
    bool anywhere = false;
    std::vector<Shows> when = {};
    float rest = 0;
    // One of the window's buttons that the player takes in turn, one for each showing of the window
    // (a red packet's free and video claims).
    bool inTurn = false;
    bool (*reads)(gui::GObject* view) = nullptr;
};
const std::vector<WindowButton>& WindowButtons();

Sight Look(const std::vector<WindowButton>& table = WindowButtons());

struct Action {
    enum class Kind { None, Tile, Button };
    Kind kind = Kind::None;
    gui::Vector2 at;
    std::string what;  // for the log: the picture, or window and button
    gui::GObject* target = nullptr;
};

// A waiting window's button first; else, with kPropBarTiles or more in the bar and no tile that makes
// a triple, a prop in hand; else a tile of a kind already twice in the bar, else once, else the
// highest layer (side stacks below the board), the first in drawing order among equals.
// A careless player takes a kind the bar holds least of instead, so its bar fills.
Action Choose(const Sight& sight, bool careless = false);

}  // namespace player
