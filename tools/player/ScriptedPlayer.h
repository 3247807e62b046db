#pragma once
// The scripted player: a stand-in for the player's finger. At a human pace of game time it looks at
// the screen (Sight.h) and taps it through the UI toolkit's stage, as a touch at a screen point,
// never by calling the game's handlers.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/gui/Types.h"
#include "tools/player/Sight.h"

namespace player {

struct Sight;

class ScriptedPlayer {
public:
    struct Options {
        double interval = 0.6;  // seconds of game time between two looks (and so between two taps)
        // A window that still waits after its button was pressed is pressed again only after this
        // long, unless the place to tap has moved.
        double patience = 3.0;
        // Whether the phone shows a full-screen ad over the game; the player then watches it to its
        // end and taps nothing. None: nothing ever covers the game.
        std::function<bool()> covered;
        // The window buttons it presses; empty: WindowButtons().
        std::vector<WindowButton> windows;
        // Takes the kinds the bar holds least of (Choose), so the bar fills.
        bool careless = false;
    };

    ScriptedPlayer();
    explicit ScriptedPlayer(Options options);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Plays from the next frame on, until Stop.
    void Start();
    void Stop();
    bool playing() const { return step_ >= 0; }

    // One look and at most one tap, now; Start calls it at the pace.
    void Act();

    int tilesTapped() const { return tiles_; }
    int buttonsPressed() const { return buttons_; }
    // Full-screen ads the player sat through (their start seen).
    int adsWatched() const { return adsWatched_; }

private:
    void OnFrame();
    // Where the topmost window offers several buttons (a red packet's free and video claims), puts the
    // one taken for this showing of the window first: the first at its first showing, the next at its
    // next, and so on; a window that still waits a patience after its button was pressed gets the
    // next button.
    void PickFor(Sight& sight);

    Options options_;
    int step_ = -1;
    double lastLook_ = -1e9;
    std::string lastButton_;
    gui::Vector2 lastButtonAt_;
    double lastButtonTime_ = -1e9;
    std::map<std::string, double> restUntil_;  // window and button -> when it may be pressed again
    int tiles_ = 0;
    int buttons_ = 0;
    int adsWatched_ = 0;
    bool watching_ = false;
    std::map<std::string, int> showings_;        // window -> showings seen
    std::map<std::string, std::string> picked_;  // window in sight -> the button taken
};

}  // namespace player
