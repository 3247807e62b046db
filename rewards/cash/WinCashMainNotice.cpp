/*
 * Fetches a notice text over HTTP and shows it with the markup removed. OnInitialize starts the
 * first fetch, OnRule either shows the answer or schedules LoadRule again, and OnShow can restart
 * a chain that has given up. The flags loaded and fetching, together with the fetch count, keep a
 * second chain from starting beside a running one.
 */
#include "rewards/cash/WinCashMainNotice.h"

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/net/INetManager.h"
#include "framework/timer/TimeManager.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "shell/net/HttpNetSetting.h"
#include "views/A_Common/vw_BtnClose_Bule.h"
#include "views/A_Common/vw_BtnComKnow.h"
#include "views/A_Common/vw_ComTipComp.h"
#include "views/CashMain/vw_CashMainNoticeTmp.h"
#include "views/CashMain/vw_NoticeContent.h"
#include "views/CashMain/vw_winCashMainNotice.h"

namespace game {

namespace {

gui::GTextField* Desc(ui::vw_winCashMainNotice* view) {
    return view && view->g_all && view->g_all->descComp ? view->g_all->descComp->t_desc : nullptr;
}

ui::vw_ComTipComp* Frame(ui::vw_winCashMainNotice* view) { return view && view->g_all ? view->g_all->tipComp : nullptr; }

}  // namespace

// The rule settings win when set; an empty host falls back to the server's and an id of 0 to the
// game's. Trailing slashes are cut so the path never starts with a double one: a host ending in
// two slashes with id 7 ends in /config/7/CashRule.txt.
std::string WinCashMainNotice::RuleUrl() {
    std::string host = HttpNetSetting::CashRuleHost.empty() ? HttpNetSetting::ServerUrl : HttpNetSetting::CashRuleHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    const int id = HttpNetSetting::CashRuleGameID != 0 ? HttpNetSetting::CashRuleGameID : HttpNetSetting::GameID;
    return host + "/config/" + std::to_string(id) + "/CashRule.txt";
}

std::string WinCashMainNotice::PlainText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Scanning by bytes suits UTF-8, where no byte of a multi-byte character equals a bracket. A
    // bracket with no partner, with nothing inside or with a digit first stays: "[1] a<b" comes
    // out unchanged, while "[note]" is removed.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char open = text[i];
        if (open == '[' || open == '<') {
            const char close = open == '[' ? ']' : '>';
            const std::size_t end = text.find(close, i + 1);
            // A tag is a closed bracket with a name in it; anything else is text.
            if (end != std::string::npos && end > i + 1 &&
                (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/')) {
                // Lands on the closing bracket; the loop's own increment then steps past it.
                i = end;
                continue;
            }
        }
        out += open;
    }
    return out;
}

void WinCashMainNotice::OnInitialize() {
    view = Component<ui::vw_winCashMainNotice>();
    // Set before the fetch starts, so the placeholder cannot overwrite an answer.
    if (gui::GTextField* desc = Desc(view)) desc->SetText(kLoading);
    LoadRule();
}

void WinCashMainNotice::OnShow() {
    BasePaneWindow::OnShow();
    // The first showing fetches from OnInitialize; a later one starts again when that gave up.
    if (!loaded && !fetching && fetches >= kMaxFetches) {
        // The count is cleared first because LoadRule counts up from it and OnRule derives both
        // the delay and the limit from it.
        fetches = 0;
        LoadRule();
    }
}

void WinCashMainNotice::AddEvent() {
    if (ui::vw_ComTipComp* frame = Frame(view)) {
        if (frame->btn_close) frame->btn_close->onClick().Add(gui::EventCallback0(this, &WinCashMainNotice::OnClickClose));
        if (frame->btn_iknow) frame->btn_iknow->onClick().Add(gui::EventCallback0(this, &WinCashMainNotice::OnClickClose));
    }
}

void WinCashMainNotice::RemoveEvent() {
    if (ui::vw_ComTipComp* frame = Frame(view)) {
        if (frame->btn_close)
            frame->btn_close->onClick().Remove(gui::EventCallback0(this, &WinCashMainNotice::OnClickClose));
        if (frame->btn_iknow)
            frame->btn_iknow->onClick().Remove(gui::EventCallback0(this, &WinCashMainNotice::OnClickClose));
    }
}

void WinCashMainNotice::LoadRule() {
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        fw::LogUtil::LogError("WinCashMainNotice::LoadRule->没有网络模块");
        return;
    }
    // Flag and count are updated before sending, so OnRule finds them right even if the answer
    // comes at once.
    fetching = true;
    ++fetches;
    net->SendMessage(RuleUrl(), "", fw::INetManager::MessageCallback(this, &WinCashMainNotice::OnRule), "GET",
                     "text/plain");
}

void WinCashMainNotice::OnRule(std::string text) {
    if (!text.empty()) {
        fetching = false;
        loaded = true;
        if (gui::GTextField* desc = Desc(view)) desc->SetText(PlainText(text));
        return;
    }
    if (fetches >= kMaxFetches) {
        fetching = false;
        fw::LogUtil::LogWaring("WinCashMainNotice::LoadRule->提现公告获取失败,不再重试");
        return;
    }
    // The delay doubles with each empty answer: 2, 4, 8 and 16 seconds after fetches 1 to 4, and
    // the fifth gives up above. The count is at least 1 here, as LoadRule raises it before
    // sending, so the shift is never negative. The fetching flag stays set during the wait, which
    // keeps OnShow from starting another chain.
    const float delay = kRetryDelay * static_cast<float>(1 << (fetches - 1));
    fw::TimeManager::StartDelay(delay, lang::Action(this, &WinCashMainNotice::LoadRule));
}

}  // namespace game
