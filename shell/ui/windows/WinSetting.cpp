/*
 * Fills a settings view with account, audio and statistics values and turns taps on its controls
 * into calls on the audio module, the platform bridge and the notice manager. OnInitialize finds
 * the view, AddEvent and RemoveEvent connect and disconnect the same handlers, and OnShow re-reads
 * the values through RefreshUI. The handlers keep no copy of the settings: they ask the owning
 * module each time and reach the controls through Content(), which may be null. The only state of
 * the window's own is the tap count and timer id used by OnGM.
 */
#include "shell/ui/windows/WinSetting.h"

#include <memory>

#include "framework/audio/IAudioManager.h"
#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/timer/TimeManager.h"
#include "lang/Format.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GGraph.h"
#include "platform/gui/GGroup.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/GTextField.h"
#include "rewards/ad/ADManager.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/bridge/PLRecords.h"
#include "sdk/facade/PL.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/report/ReportUtil.h"
#include "shell/ui/ClickBinding.h"
#include "views/A_Common/vw_ButtonCloseGreen.h"
#include "views/Setting/vw_ButtonSettingSwitch.h"
#include "views/Setting/vw_ComCopy2.h"
#include "views/Setting/vw_SetContent.h"
#include "views/Setting/vw_Setting.h"
#include "views/Setting/vw_SettingHeadIcon.h"
#include "views/Setting/vw_btnUnregister.h"

namespace game {

namespace {

// Shown while no account is bound. The avatar below also stands in for a bound account whose
// picture address is empty or refused.
constexpr const char* kGuestName = "游客";
constexpr const char* kGuestAvatar = "ui://A_Common/UI_0_icon_app";

// Tolerates a missing field, so a layout without one of the labels loses only that text and the
// rest of RefreshUI still runs.
void SetText(gui::GTextField* field, const std::string& text) {
    if (field) field->SetText(text);
}

// Page 0 of the button's state controller is the "on" look and page 1 the "off" look, so the index
// is the reverse of the flag.
void ShowSwitch(ui::vw_ButtonSettingSwitch* button, bool on) {
    if (button && button->state) button->state->SetSelectedIndex(on ? 0 : 1);
}

// The avatar comes from the login reply: only a secure address is loaded, else the game icon shows.
std::string AvatarOf(bool bound) {
    if (!bound) return kGuestAvatar;
    const std::string& url = HttpNetSetting::IconUrl;
    if (url.starts_with("https://") && url.size() > 8) return url;
    if (!url.empty()) fw::LogUtil::LogWaring("WinSetting::RefreshUI->头像地址不是https,不加载: " + url);
    return kGuestAvatar;
}

}  // namespace

// Null until OnInitialize has found the view, and also when the view has no content component.
// Callers test this one result instead of both pointers.
ui::vw_SetContent* WinSetting::Content() const { return view ? view->comContent : nullptr; }

void WinSetting::OnInitialize() {
    view = Component<ui::vw_Setting>();
    // Without the content the window stays usable as an empty shell: AddEvent, RemoveEvent and
    // RefreshUI each return early on the same test.
    if (!Content()) {
        fw::LogUtil::LogError("WinSetting::OnInitialize->没有Setting视图");
        return;
    }
    // Hidden here and not in OnShow, so a group that OnGM has revealed is still visible when the
    // same window is shown again.
    if (Content()->Bottom) Content()->Bottom->SetVisible(false);
}

void WinSetting::AddEvent() {
    ui::vw_SetContent* content = Content();
    if (!content) return;
    // The last argument chooses between connecting (true) and disconnecting (false). A control
    // added here needs its twin line in RemoveEvent.
    ListenClick(content->btnClose, gui::EventCallback0(this, &WinSetting::OnClickClose), true);
    ListenClick(content->btnMusic, gui::EventCallback0(this, &WinSetting::OnClickMusic), true);
    ListenClick(content->btnSound, gui::EventCallback0(this, &WinSetting::OnClickSound), true);
    ListenClick(content->btnProtocol, gui::EventCallback0(this, &WinSetting::OnClickProtocol), true);
    ListenClick(content->btnConceal, gui::EventCallback0(this, &WinSetting::OnClickConceal), true);
    ListenClick(content->btn_unregister, gui::EventCallback0(this, &WinSetting::OnClickBtnUnregister), true);
    ListenClick(content->tfCopy, gui::EventCallback0(this, &WinSetting::OnClickCopy), true);
    ListenClick(content->btn_feedback, gui::EventCallback0(this, &WinSetting::OnClickFeedBack), true);
    ListenClick(content->btnGM, gui::EventCallback0(this, &WinSetting::OnGM), true);
}

void WinSetting::RemoveEvent() {
    ui::vw_SetContent* content = Content();
    if (!content) return;
    // The callbacks are built anew rather than stored, so each line must name the same control,
    // object and method as its counterpart in AddEvent.
    ListenClick(content->btnClose, gui::EventCallback0(this, &WinSetting::OnClickClose), false);
    ListenClick(content->btnMusic, gui::EventCallback0(this, &WinSetting::OnClickMusic), false);
    ListenClick(content->btnSound, gui::EventCallback0(this, &WinSetting::OnClickSound), false);
    ListenClick(content->btnProtocol, gui::EventCallback0(this, &WinSetting::OnClickProtocol), false);
    ListenClick(content->btnConceal, gui::EventCallback0(this, &WinSetting::OnClickConceal), false);
    ListenClick(content->btn_unregister, gui::EventCallback0(this, &WinSetting::OnClickBtnUnregister), false);
    ListenClick(content->tfCopy, gui::EventCallback0(this, &WinSetting::OnClickCopy), false);
    ListenClick(content->btn_feedback, gui::EventCallback0(this, &WinSetting::OnClickFeedBack), false);
    ListenClick(content->btnGM, gui::EventCallback0(this, &WinSetting::OnGM), false);
}

void WinSetting::OnShow() {
    BasePaneWindow::OnShow();
    // Runs on every showing, because the login data, the totals and the audio flags may have
    // changed while the window was closed.
    RefreshUI();
}

void WinSetting::OnClose() {
    BasePaneWindow::OnClose();
    ADManager::CloseExpress();
    // The tap window's timer runs on and the group keeps its visibility.
    gmCount = 0;
}

void WinSetting::RefreshUI() {
    ui::vw_SetContent* content = Content();
    if (!content) return;
    // Holding the shared pointer keeps the record alive for the whole refresh. It may be null;
    // then the player is shown as a guest and the statistics as zero.
    std::shared_ptr<GameRemoteData> remote = GameMgr::Instance()->RemoteData();
    const bool bound = remote && remote->IsBind;

    // The open id is shown whether or not an account is bound; only the name and the avatar depend
    // on that.
    SetText(content->tfID, "openid: " + HttpNetSetting::OpenID);
    SetText(content->tfName, bound ? HttpNetSetting::NickName : kGuestName);
    if (content->comHead && content->comHead->Image) content->comHead->Image->SetURL(AvatarOf(bound));

    auto* audio = fw::App::Module<fw::IAudioManager>();
    // With no audio module both switches show "off" instead of keeping the look of an earlier
    // refresh.
    ShowSwitch(content->btnMusic, audio && audio->MusicOn());
    ShowSwitch(content->btnSound, audio && audio->SoundOn());

    SetText(content->tfGameId, lang::Format("gameid: {0}", HttpNetSetting::GameID));
    const int drawSum = remote ? remote->DrawSum : 0;
    // DrawSum counts hundredths of the unit shown: 1250 becomes 12.5. The cast comes before the
    // division, since dividing integers would drop the fraction and give 12.
    SetText(content->tfTotal, lang::Format("{0}元", static_cast<float>(drawSum) / 100.0f));
    SetText(content->tfRoi, lang::Format("{0:f2}", remote ? remote->roi : 0.0));
    SetText(content->tfRoi2, lang::Format("{0:f2}", remote ? remote->videoRevenue : 0.0));
    SetText(content->tfRoi3, lang::Format("{0:f2}", remote ? remote->userNearestEcpm20 : 0.0));
}

void WinSetting::OnClickClose() { Close(); }

void WinSetting::OnClickMusic() {
    auto* audio = fw::App::Module<fw::IAudioManager>();
    if (!audio) {
        fw::LogUtil::LogError("WinSetting::OnClickMusic->没有音频模块");
        return;
    }
    // Flips the module's own flag, then reads it back for the switch, so the button shows what the
    // module holds and not what was asked for.
    audio->SetMusicOn(!audio->MusicOn());
    if (ui::vw_SetContent* content = Content()) ShowSwitch(content->btnMusic, audio->MusicOn());
}

void WinSetting::OnClickSound() {
    auto* audio = fw::App::Module<fw::IAudioManager>();
    if (!audio) {
        fw::LogUtil::LogError("WinSetting::OnClickSound->没有音频模块");
        return;
    }
    // Same pattern as OnClickMusic, on the separate sound flag; neither handler touches the
    // other's switch.
    audio->SetSoundOn(!audio->SoundOn());
    if (ui::vw_SetContent* content = Content()) ShowSwitch(content->btnSound, audio->SoundOn());
}

void WinSetting::OnClickProtocol() {
    // This handler and OnClickConceal differ only in the code passed to the bridge. With no bridge
    // the tap does nothing.
    if (IPlatformBridge* bridge = PL::PlatformBridge()) bridge->OpenAgreement("1");
}

void WinSetting::OnClickConceal() {
    if (IPlatformBridge* bridge = PL::PlatformBridge()) bridge->OpenAgreement("2");
}

void WinSetting::OnClickBtnUnregister() {
    // Reported before the bridge is looked up, so the click is counted even when there is no
    // bridge to log out through.
    ReportUtil::Report("logout", "click", 1);
    if (IPlatformBridge* bridge = PL::PlatformBridge()) bridge->Logout();
}

void WinSetting::OnClickCopy() {
    IPlatformBridge* bridge = PL::PlatformBridge();
    if (!bridge) return;
    auto info = std::make_shared<SetClipboardInfo>();
    info->data = HttpNetSetting::OpenID;
    // The notice appears only when the host calls Success, not at the tap. The lambda captures
    // nothing from the window, so a late reply can still run after the window has closed.
    info->Success = [] { NoticeMgr::Instance()->Show("已复制到剪贴板", 2.5f, 30); };
    bridge->SetClipboardData(info);
}

void WinSetting::OnClickFeedBack() {
    if (IPlatformBridge* bridge = PL::PlatformBridge()) bridge->FeedBack();
}

void WinSetting::OnGM() {
    // The window counts from the first tap of a series: while its timer runs, taps start none.
    if (gmTimer < 0 || !fw::TimeManager::IsUpdate(gmTimer)) {
        // The timer can outlive the window, hence the weak reference. With taps at 0, 0.4, 0.8,
        // 1.2 and 1.6 s the count reaches 5 and the group shows. If the fifth comes at 2.3 s
        // instead, the timer has already zeroed the count, so that tap counts as 1 and starts a
        // new timer.
        gmTimer =
            fw::TimeManager::StartDelay(kGMWindowSeconds, lang::Action([self = lang::Weak<WinSetting>(this)] {
                                            if (WinSetting* window = self.Get()) window->gmCount = 0;
                                        }));
    }
    ++gmCount;
    // Tested with >=, so further taps within the window only set the group visible again.
    if (gmCount >= kGMTaps) {
        if (ui::vw_SetContent* content = Content(); content && content->Bottom)
            content->Bottom->SetVisible(true);
    }
}

}  // namespace game
