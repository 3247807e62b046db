/*
 * Plays the game by looking at the screen and tapping one point at a time. A frame step calls
 * OnFrame, which holds still under an ad and otherwise lets Act run once per interval. Act takes a
 * Sight, drops the buttons still resting, has PickFor reorder the top window's alternatives, and
 * taps what Choose returns. The last button, its place and its time are shared between Act, which
 * paces repeated presses by them, and PickFor, which reads them to notice a claim that led
 * nowhere.
 */
#include "tools/player/ScriptedPlayer.h"

#include <algorithm>
#include <vector>

#include "lang/Format.h"
#include "platform/android/SimulatedHost.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/gui/Stage.h"
#include "tools/player/Sight.h"

namespace player {

ScriptedPlayer::ScriptedPlayer() : ScriptedPlayer(Options{}) {}

ScriptedPlayer::ScriptedPlayer(Options options) : options_(options) {}

ScriptedPlayer::~ScriptedPlayer() { Stop(); }

void ScriptedPlayer::Start() {
    if (step_ >= 0) return;
    step_ = engine::Engine::AddFrameStep(engine::FramePhase::Animation, [this] { OnFrame(); });
}

void ScriptedPlayer::Stop() {
    if (step_ < 0) return;
    engine::Engine::RemoveFrameStep(step_);
    step_ = -1;
}

void ScriptedPlayer::OnFrame() {
    // An ad over the game is watched from the frame it shows, without waiting for the next look.
    const bool covered = options_.covered && options_.covered();
    // Acts only on a change of state, so an ad that covers many frames is counted and logged once.
    if (covered != watching_) {
        watching_ = covered;
        if (covered) ++adsWatched_;
        engine::Debug::Log(covered ? "player: watch the ad" : "player: the ad is over");
    }
    if (covered) return;
    const double now = engine::Time::unscaledTimeAsDouble();
    // lastLook_ starts far in the past, so the first uncovered frame looks at once. It is not
    // advanced during an ad, so a long ad is likewise followed by an immediate look.
    if (now - lastLook_ < options_.interval) return;
    lastLook_ = now;
    Act();
}

void ScriptedPlayer::PickFor(Sight& sight) {
    // A window out of sight has ended its showing.
    for (auto it = picked_.begin(); it != picked_.end();) {
        const bool seen = std::any_of(sight.waiting.begin(), sight.waiting.end(),
                                      [&it](const SeenButton& b) { return b.window == it->first; });
        // Forgetting the pick makes the window's next appearance a new showing, which takes the
        // next button in turn.
        it = seen ? std::next(it) : picked_.erase(it);
    }
    if (sight.waiting.empty()) return;
    // Look puts the topmost window's buttons first, so the front entry names the window to decide
    // for.
    const std::string window = sight.waiting.front().window;
    std::vector<std::size_t> offered;
    for (std::size_t i = 0; i < sight.waiting.size(); ++i)
        if (sight.waiting[i].window == window && sight.waiting[i].inTurn) offered.push_back(i);
    // With fewer than two buttons there is nothing to alternate; Choose takes the front entry as
    // it stands.
    if (offered.size() < 2) return;
    auto picked = picked_.find(window);
    if (picked == picked_.end()) {
        const int showing = showings_[window]++;
        // The showing number wraps around the buttons on offer. For WinEliminateRed, Look's
        // reversed order offers btn_normal1 before btn_video1, so showings 0, 1 and 2 take normal,
        // video and normal again.
        const std::size_t take = offered[static_cast<std::size_t>(showing) % offered.size()];
        picked = picked_.emplace(window, sight.waiting[take].button).first;
    } else if (lastButton_ == window + " " + picked->second &&
               engine::Time::unscaledTimeAsDouble() - lastButtonTime_ >= options_.patience) {
        // The window still waits after its button was pressed (a claim that failed): try the next.
        std::size_t at = 0;
        while (at < offered.size() && sight.waiting[offered[at]].button != picked->second) ++at;
        // The new name differs from lastButton_, so Act presses it in this same look without a
        // further wait.
        picked->second = sight.waiting[offered[(at + 1) % offered.size()]].button;
    }
    for (std::size_t i : offered) {
        if (sight.waiting[i].button != picked->second) continue;
        // Brings entry i to the front and keeps the others in order: a, b, c with i = 2 becomes c,
        // a, b. Choose reads only the front entry.
        std::rotate(sight.waiting.begin(), sight.waiting.begin() + static_cast<std::ptrdiff_t>(i),
                    sight.waiting.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return;
    }
}

void ScriptedPlayer::Act() {
    const double now = engine::Time::unscaledTimeAsDouble();
    // A full-screen ad covers the game: the player watches it out.
    if (auto* phone = dynamic_cast<android::SimulatedHost*>(android::CurrentHost());
        phone && phone->ShowingFullScreenAd())
        return;
    Sight sight = options_.windows.empty() ? Look() : Look(options_.windows);
    // Resting buttons go before anything is chosen, so they do not hide the tiles and buttons that
    // can be used meanwhile.
    std::erase_if(sight.waiting, [&](const SeenButton& b) {
        auto it = restUntil_.find(b.window + " " + b.button);
        return it != restUntil_.end() && now < it->second;
    });
    PickFor(sight);
    const Action action = Choose(sight, options_.careless);
    if (action.kind == Action::Kind::None) return;
    if (action.kind == Action::Kind::Button) {
        // The same button at the same place waits out the patience, and nothing else is tapped in
        // that look. If it has moved, as a guide's pointer does, it is pressed without waiting.
        const bool again = action.what == lastButton_ && action.at == lastButtonAt_;
        if (again && now - lastButtonTime_ < options_.patience) return;
        lastButton_ = action.what;
        lastButtonAt_ = action.at;
        lastButtonTime_ = now;
        // A prop button is no waiting window: it has no rest.
        const SeenButton* from = sight.waiting.empty() ? nullptr : &sight.waiting.front();
        if (from && action.what == from->window + " " + from->button && from->rest > 0)
            restUntil_[action.what] = now + from->rest;
        ++buttons_;
        engine::Debug::Log(
            lang::Format("player: press {0} at ({1}, {2})", action.what, action.at.x, action.at.y));
    } else {
        // A tile tap shows that play went on, so the same button appearing later counts as new and
        // needs no patience.
        lastButton_.clear();
        ++tiles_;
        engine::Debug::Log(
            lang::Format("player: tap {0} at ({1}, {2})", action.what, action.at.x, action.at.y));
    }
    gui::Stage::Tap(action.at.x, action.at.y);
}

}  // namespace player
