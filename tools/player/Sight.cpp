#include "tools/player/Sight.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>

#include "platform/gui/Controller.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/GRoot.h"
#include "platform/gui/GTextField.h"
#include "platform/gui/Stage.h"
#include "platform/gui/UIPackage.h"
#include "platform/gui/Controller.h"
#include "views/GameScene/vw_GameScene.h"
#include "views/GameScene/vw_GameSceneProp.h"
#include "views/GameScene/vw_ItemIcon.h"
#include "views/GameScene/vw_MainBox.h"

namespace player {

namespace {

using game::ui::vw_GameScene;
using game::ui::vw_ItemIcon;
using game::ui::vw_MainBox;

bool Within(const gui::GObject* object, const gui::GObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

gui::Vector2 Centre(const gui::GObject* o) { return o->LocalToGlobal({o->width() / 2, o->height() / 2}); }

// The first point of the tile, centre first, where a tap reaches it.
bool Reach(const gui::GObject* tile, gui::Vector2& at) {
    const float w = tile->width(), h = tile->height();
    const gui::Vector2 points[] = {
        {w / 2, h / 2}, {w / 4, h / 4}, {w * 3 / 4, h / 4}, {w / 4, h * 3 / 4}, {w * 3 / 4, h * 3 / 4}};
    for (gui::Vector2 p : points) {
        gui::Vector2 screen = tile->LocalToGlobal(p);
        if (Within(gui::Stage::HitTest(screen.x, screen.y), tile)) {
            at = screen;
            return true;
        }
    }
    return false;
}

std::string Picture(const vw_ItemIcon* tile) { return tile->image ? tile->image->url() : std::string(); }

// The object at the end of a path of child names ("Content.btn_ok"), each shown; nullptr otherwise.
gui::GObject* Find(gui::GObject* from, std::string_view path) {
    gui::GObject* at = from;
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        const std::string_view name = path.substr(0, dot);
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        auto* component = at ? at->As<gui::GComponent>() : nullptr;
        at = component ? component->GetChild(name) : nullptr;
        if (!at || !at->internalVisible()) return nullptr;
    }
    return at;
}

// Whether the controller at the end of the path ("Content.state") shows the page.
bool ShowsPage(gui::GObject* view, const WindowButton::Shows& shows) {
    const std::size_t dot = shows.controller.rfind('.');
    gui::GObject* owner =
        dot == std::string::npos ? view : Find(view, std::string_view(shows.controller).substr(0, dot));
    auto* component = owner ? owner->As<gui::GComponent>() : nullptr;
    const gui::Controller* controller =
        component ? component->GetController(dot == std::string::npos ? std::string_view(shows.controller)
                                                                      : std::string_view(shows.controller).substr(dot + 1))
                  : nullptr;
    return controller && controller->selectedIndex() == shows.page;
}

struct Walk {
    const std::vector<WindowButton>& table;
    Sight sight;
    std::vector<std::pair<float, std::string>> bar;
    std::map<std::string, std::string, std::less<>> names;  // item URL -> component name

    const std::string& NameOf(const std::string& url) {
        auto it = names.find(url);
        if (it == names.end()) {
            const gui::PackageItem* item = gui::UIPackage::GetItemByURL(url);
            it = names.emplace(url, item ? item->name : std::string()).first;
        }
        return it->second;
    }

    void Tile(vw_ItemIcon* tile) {
        gui::GComponent* box = tile->parent();
        gui::GComponent* owner = box ? box->parent() : nullptr;
        if (auto* mainBox = owner ? owner->As<vw_MainBox>() : nullptr) {
            SeenTile seen{tile, Picture(tile), mainBox->GetChildIndex(box), {}};
            if (tile->touchable() && Reach(tile, seen.at)) sight.pickable.push_back(std::move(seen));
            return;
        }
        auto* scene = owner ? owner->As<vw_GameScene>() : nullptr;
        if (!scene) return;
        if (box == scene->SelectedBox) {
            bar.emplace_back(tile->x(), Picture(tile));
        } else if (box == scene->specialBox) {
            SeenTile seen{tile, Picture(tile), -1, {}};
            if (tile->touchable() && Reach(tile, seen.at)) sight.pickable.push_back(std::move(seen));
        }
    }

    void Window(gui::GObject* view) {
        if (view->resourceURL().empty() || table.empty()) return;
        const std::string& name = NameOf(view->resourceURL());
        for (const WindowButton& entry : table) {
            if (entry.window != name) continue;
            gui::GObject* button = Find(view, entry.button);
            if (!button) continue;
            if (!std::all_of(entry.when.begin(), entry.when.end(),
                             [view](const WindowButton::Shows& shows) { return ShowsPage(view, shows); }))
                continue;
            const gui::Vector2 at = Centre(button);
            gui::GObject* hit = gui::Stage::HitTest(at.x, at.y);
            if (Within(hit, entry.anywhere ? view : button) && (!entry.reads || entry.reads(view)))
                sight.waiting.push_back({entry.window, entry.button, at, entry.rest, entry.inTurn});
        }
    }

    // A prop button in its "use" look, where a tap reaches it.
    void Prop(const char* name, game::ui::vw_GameSceneProp* button) {
        if (!button || !button->internalVisible() || !button->state || button->state->selectedIndex() != 1) return;
        const gui::Vector2 at = Centre(button);
        if (Within(gui::Stage::HitTest(at.x, at.y), button)) sight.props.push_back({"GameScene", name, at});
    }

    void Visit(gui::GObject* object) {
        if (object->IsDisposed() || !object->internalVisible()) return;
        if (auto* tile = object->As<vw_ItemIcon>()) {
            Tile(tile);
            return;
        }
        auto* component = object->As<gui::GComponent>();
        if (!component) return;
        if (auto* scene = object->As<vw_GameScene>()) {
            Prop("BtnPropMove", scene->BtnPropMove);
            Prop("BtnPropClear", scene->BtnPropClear);
        }
        Window(object);
        for (gui::GObject* child : component->children()) Visit(child);
    }
};

// The yuan a money text shows ("0.35元", "￥1.2元"); -1 when it shows none.
double Yuan(gui::GObject* view, std::string_view path) {
    auto* field = Find(view, path) ? Find(view, path)->As<gui::GTextField>() : nullptr;
    if (!field) return -1;
    const std::string& text = field->text();
    std::size_t start = 0;
    while (start < text.size() && !(text[start] >= '0' && text[start] <= '9')) ++start;
    if (start == text.size()) return -1;
    return std::strtod(text.c_str() + start, nullptr);
}

constexpr double kLeastWithdrawal = 0.3;  // yuan

// The board's cash button, once the balance it shows can be withdrawn.
bool ShowsWithdrawableBalance(gui::GObject* scene) { return Yuan(scene, "CompCashRed.TextCoin") >= kLeastWithdrawal; }

// The cash window's withdraw-all button, while the withdrawable sum it shows is enough.
bool CanWithdraw(gui::GObject* window) { return Yuan(window, "content.t_drawMoney") >= kLeastWithdrawal; }

}  // namespace

const std::vector<WindowButton>& WindowButtons() {
    static const std::vector<WindowButton> table = {
        {"GameGuide", "pos", true},  // the tap guide: tap where it points
        {"WinMask", "Mask.RectMask", true},
        {"WinMask1", "Mask.RectMask", true},
        {"WinMask2", "Mask.RectMask", true},
        {"WinGameRelife", "Content.btn_ok"},
        {"WinGameOverFail", "Content.btn_ok"},
        {"WinTipForDifficulty", "ButtonOK"},
        // A red packet free, the next one by video; another button when a claim leaves it waiting.
        {"WinEliminateRed", "content.btn_video1", false, {}, 0, true},
        {"WinEliminateRed", "content.btn_normal1", false, {}, 0, true},
        {"GameScene", "ButtonDiamond"},  // the interaction red packet, when it shows
        {"WinInterActionRed", "content.btn_video1", false, {}, 0, true},
        {"WinInterActionRed", "content.btn_close", false, {}, 0, true},
        {"WinGetReward", "content.btn_Get1"},
        {"WinGetReward", "content.btn_Get2"},  // the video layout's button, drawn over the other
        {"WinAppleRed", "content.btn_close"},
        {"WinBabyReward", "content.ButtonGet"},
        {"winTip", "tmp.tipComp.btn_iknow"},
        {"winLoadingTip", "tmp.btn_sure"},
        {"winTipCashAlipay", "content.btn_close"},
        {"winTipForBindWX", "content.btn_close"},
        {"winCashMain", "content.btn_back"},
        {"winCashMain", "content.btnDrawAll1", false, {}, 0, false, &CanWithdraw},  // before the way back
        {"WinLoginWXTips", "Content.txtBtn"},                        // tick the agreement,
        {"WinLoginWXTips", "Content.wxLogin"},                       // then log in once it takes taps
        {"winSuccessDrawCash", "tmp.btn_GetCash"},
        {"winSuccessDrawCashAlipay", "tmp.btn_GetCash"},
        {"winCashMainRecord", "record.btn_back"},
        {"winCashMainNotice", "g_all.tipComp.btn_iknow"},
        {"winDrawCashRule", "g_all.tipComp.btn_iknow"},
        {"winSignIn", "content.btn_close"},
        {"winSignIn", "btn_close"},
        {"CashSignItem", "", false, {{"state", 1}}},  // the day open for drawing
        {"winSignRule", "content.tipComp.btn_iknow"},
        {"WinAlipayRTA", "sp_loader", true},  // the packet: a tap anywhere on the window
        {"Setting", "comContent.btnClose"},
        // Tasks: a red point on the task button opens the window (now and then); a claim face is
        // pressed, a tab whose red point shows is looked at, and the window is closed.
        {"GameScene", "ButtonTask", false, {{"ButtonTask.redPointState", 1}}, 60.0f},
        {"WinTask", "Content.ButtonClose"},
        {"WinTask", "Content.ButtonPassBar", false, {{"Content.ButtonPassBar.redPoint", 1}, {"Content.state", 1}}},
        {"WinTask", "Content.ButtonClearBar", false, {{"Content.ButtonClearBar.redPoint", 1}, {"Content.state", 0}}},
        {"ListPassItem", "ButtonGet", false, {{"ButtonGet.state", 1}}},
        // Withdrawals: the in-game cash button (under every window) while the balance it shows can be
        // withdrawn, now and then, so a refused withdrawal is not tried again and again.
        {"GameScene", "CompCashRed", false, {}, 60.0f, false, &ShowsWithdrawableBalance},
    };
    return table;
}

Sight Look(const std::vector<WindowButton>& table) {
    Walk walk{table, {}, {}, {}};
    walk.Visit(gui::GRoot::inst());
    std::stable_sort(walk.bar.begin(), walk.bar.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [x, icon] : walk.bar) walk.sight.bar.push_back(std::move(icon));
    std::reverse(walk.sight.waiting.begin(), walk.sight.waiting.end());  // drawn last is on top
    return std::move(walk.sight);
}

Action Choose(const Sight& sight, bool careless) {
    Action action;
    if (!sight.waiting.empty()) {
        const SeenButton& b = sight.waiting.front();
        action.kind = Action::Kind::Button;
        action.at = b.at;
        action.what = b.window + " " + b.button;
        return action;
    }
    std::map<std::string_view, int> inBar;
    for (const std::string& icon : sight.bar) ++inBar[icon];
    const SeenTile* best = nullptr;
    int bestPairs = -1;
    int mostPairs = 0;
    for (const SeenTile& tile : sight.pickable) {
        auto it = inBar.find(tile.icon);
        const int pairs = it == inBar.end() ? 0 : std::min(it->second, 2);
        mostPairs = std::max(mostPairs, pairs);
        const bool better = careless ? pairs < bestPairs : pairs > bestPairs;
        if (!best || better || (pairs == bestPairs && tile.layer > best->layer)) {
            best = &tile;
            bestPairs = pairs;
        }
    }
    if (static_cast<int>(sight.bar.size()) >= kPropBarTiles && mostPairs < 2 && !sight.props.empty()) {
        const SeenButton& b = sight.props.front();
        action.kind = Action::Kind::Button;
        action.at = b.at;
        action.what = b.window + " " + b.button;
        return action;
    }
    if (best) {
        action.kind = Action::Kind::Tile;
        action.at = best->at;
        action.what = best->icon;
        action.target = best->view;
    }
    return action;
}

}  // namespace player
