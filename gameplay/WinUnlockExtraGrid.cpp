/*
 * Sells the extra slot for diamonds and shows a line about another player, put together from
 * random parts. OnShow fills in that line and the price, and hides the buy button if the slot is
 * already open. A click checks the state, the price and the balance in that order before it sends
 * the request. The window then waits for the reply and closes only on success. The UTF-8 helpers
 * cut nicknames at whole characters, so that no broken bytes reach the text field.
 */
#include "gameplay/WinUnlockExtraGrid.h"

#include <algorithm>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/IDataManager.h"
#include "gameplay/GameMediator.h"
#include "lang/Format.h"
#include "platform/engine/Random.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "views/A_Common/vw_ButtonCloseGreen.h"
#include "views/GameScene/vw_ButtonExtraGridGet.h"
#include "views/GameScene/vw_WinExtraGridAdd.h"
#include "views/GameScene/vw_WinExtraGridAddContent.h"

namespace game {

namespace {

ui::vw_WinExtraGridAddContent* ContentOf(ui::vw_WinExtraGridAdd* view) { return view ? view->Content : nullptr; }

// The length of the UTF-8 character that starts with lead.
std::size_t CharLength(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xE4 shifted right by 4 is 0xE, so the
    // character has three bytes. A byte that cannot start a character counts as one, so the result
    // is at least 1.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

std::string FirstChar(const std::string& text) {
    if (text.empty()) return {};
    // The smaller of the two lengths is taken, so a name cut off in the middle of a character
    // gives just the bytes it has.
    return text.substr(0, std::min(text.size(), CharLength(static_cast<unsigned char>(text[0]))));
}

// Steps back over continuation bytes, those of the form 10xxxxxx, to the start of the last
// character. For the bytes 61 E4 B8 AD it passes AD and B8, stops at E4 and returns the last
// three. An empty text skips the loop and gives an empty string.
std::string LastChar(const std::string& text) {
    std::size_t at = text.size();
    while (at > 0) {
        --at;
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) break;
    }
    return text.substr(at);
}

// Either source is enough: the server's state of 1, or a slot bar that has reached its selected
// length. Lengths of 7 and 8 mean locked, 8 and 8 open. The second test also works while the
// remote data is missing.
bool Unlocked() {
    auto remote = GameMgr::Instance()->RemoteData();
    return (remote && remote->ExtraGridState == 1) ||
           GameMediator::Instance()->GetMapSetting().currentAreaLength >= GameMediator::Instance()->GetMapSetting().selectedAreaLength;
}

}  // namespace

void WinUnlockExtraGrid::OnInitialize() { view = Component<ui::vw_WinExtraGridAdd>(); }

void WinUnlockExtraGrid::AddEvent() {
    ui::vw_WinExtraGridAddContent* content = ContentOf(view);
    if (!content) return;
    if (content->ButtonClose)
        content->ButtonClose->onClick().Add(gui::EventCallback0(this, &WinUnlockExtraGrid::OnCloseClick));
    if (content->ButtonGet)
        content->ButtonGet->onClick().Add(gui::EventCallback0(this, &WinUnlockExtraGrid::OnUnlockClick));
}

void WinUnlockExtraGrid::RemoveEvent() {
    ui::vw_WinExtraGridAddContent* content = ContentOf(view);
    if (!content) return;
    if (content->ButtonClose)
        content->ButtonClose->onClick().Remove(gui::EventCallback0(this, &WinUnlockExtraGrid::OnCloseClick));
    if (content->ButtonGet)
        content->ButtonGet->onClick().Remove(gui::EventCallback0(this, &WinUnlockExtraGrid::OnUnlockClick));
}

void WinUnlockExtraGrid::OnShow() {
    BasePaneWindow::OnShow();
    updateOtherPlayer();
    ui::vw_WinExtraGridAddContent* content = ContentOf(view);
    if (!content || !content->ButtonGet) return;
    // Index 4 is the price of the slot; OnUnlockClick reads the same one, so the price shown and
    // the price checked have one source.
    const int cost = GameMediator::Instance()->GetPropCost(4);
    if (content->ButtonGet->TextValue)
        content->ButtonGet->TextValue->SetText(cost >= 0 ? lang::Format("{0}", cost) : std::string());
    // An open slot is not sold again.
    content->ButtonGet->SetVisible(!Unlocked());
}

void WinUnlockExtraGrid::updateOtherPlayer() {
    const int level = engine::Random::Range(5, 10);
    // Stays in place when the data module, the list or its entries are missing, so the line can
    // still be shown.
    std::string name = "***";
    auto* data = fw::App::Module<fw::IDataManager>();
    std::shared_ptr<HorseRunReceiveData> horses =
        data ? data->GetObserverData<HorseRunReceiveData>(MessageType::GetHorseRunList) : nullptr;
    if (horses && !horses->list.empty()) {
        const int n = static_cast<int>(horses->list.size());
        const HorseRunItem& a = horses->list[static_cast<std::size_t>(engine::Random::Range(0, n - 1))];
        const HorseRunItem& b = horses->list[static_cast<std::size_t>(engine::Random::Range(0, n - 1))];
        // Joins pieces of two separate draws: "小明" and "Anna" give "明***A". Both draws may hit the
        // same entry, and an empty nickname adds nothing on its side.
        name = LastChar(a.nickName) + "***" + FirstChar(b.nickName);
    }
    ui::vw_WinExtraGridAddContent* content = ContentOf(view);
    if (!content || !content->TextTip) return;
    // The variables fill the placeholders of the text; FlushVars comes last because it applies
    // them to the display.
    content->TextTip->SetVar("name", name).SetVar("level", std::to_string(level)).FlushVars();
}

void WinUnlockExtraGrid::OnUnlockClick() {
    // Asked again at the click, because the button's visibility was set at the showing and the
    // slot may have been opened since.
    if (Unlocked()) {
        fw::LogUtil::LogWaring("WinUnlockExtraGrid::OnUnlockClick->格子已解锁");
        return;
    }
    const int cost = GameMediator::Instance()->GetPropCost(4);
    // Checked before the balance, since a negative price would pass that comparison.
    if (cost < 0) {
        fw::LogUtil::LogWaring("WinUnlockExtraGrid::OnUnlockClick->解锁价格未知");
        return;
    }
    auto remote = GameMgr::Instance()->RemoteData();
    if (!remote || remote->curWxCoin < cost) {
        NoticeMgr::Instance()->Show("钻石不足，无法解锁", 2.5f, 30);
        return;
    }
    GameMediator::Instance()->RequestUnlockExtraGrid(
        GameMediator::UnlockCallback(this, &WinUnlockExtraGrid::OnUnlockReceive));
}

void WinUnlockExtraGrid::OnUnlockReceive(bool success, std::shared_ptr<UnlockExtraGridReceiveData> reply) {
    // A failed request, a missing reply or an error code leaves the window open, so the player can
    // press the button again.
    if (success && reply && reply->error == 0) Close();
}

}  // namespace game
