#include "rewards/alipay/WinAlipayRTA.h"

#include <memory>

#include "framework/audio/IAudioManager.h"
#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/IDataManager.h"
#include "framework/ui/IUIManager.h"
#include "rewards/alipay/AlipayMgr.h"
#include "rewards/cash/CashWindowData.h"
#include "rewards/cash/WinSuccessDrawCash.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/IRule.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/RedBag/vw_WinAlipayRTA.h"

namespace game {

namespace {

using Report = ReportDefine2::CORE_EVENTS_CY;

void PlaySound(const char* name) {
    if (auto* audio = fw::App::Module<fw::IAudioManager>()) audio->PlaySound(name);
}

gui::GLoader3D* LoaderOf(ui::vw_effectContainer* effect) { return effect ? effect->effectContent : nullptr; }

}  // namespace

std::pair<std::string, std::string> WinAlipayRTA::AmountTexts(int cents) {
    if (cents < 1) return {"0", "80"};
    const int rest = cents % 100;
    return {std::to_string(cents / 100), (rest < 10 ? "0" : "") + std::to_string(rest)};
}

void WinAlipayRTA::OnInitialize() { view = Component<ui::vw_WinAlipayRTA>(); }

void WinAlipayRTA::AddTap() {
    if (!view) return;
    gui::EventCallback0 tap(this, &WinAlipayRTA::playAni2);
    view->onClick().Remove(tap);
    view->onClick().Add(tap);
}

void WinAlipayRTA::RemoveEvent() {
    if (view) view->onClick().Remove(gui::EventCallback0(this, &WinAlipayRTA::playAni2));
}

void WinAlipayRTA::OnShow() {
    BasePaneWindow::OnShow();
    playAni1();
    PlaySound("caishen.ogg");
    if (IRule* rule = PL::Rule()) {
        if (rule->ExpressRule()) rule->ExpressRule()->CloseAll();
        if (rule->BannerRule()) rule->BannerRule()->CloseAll();
    }
    ReportUtil2::Report(Report::EventName, Report::title_cy, "支付宝红包弹窗");
}

void WinAlipayRTA::playAni1() {
    if (!view) return;
    int offered = 0;
    if (auto* data = fw::App::Module<fw::IDataManager>())
        if (auto kept = data->GetObserverData<AlipayRTAStateNetReceiveData>(MessageType::GetAliPayRTAState))
            offered = kept->RTAMoney;
    // Not a structured binding: the rig's callback captures the texts, which clang 14 refuses for one.
    const auto texts = AmountTexts(offered);
    const std::string& text1 = texts.first;
    const std::string& text2 = texts.second;

    if (gui::GLoader3D* packet = LoaderOf(view->sp_loader)) {
        if (UIRigContainer* loaded = RigUtil::GetUIRigContainer(packet)) {
            loaded->ReplaceSlots("text1", text1);
            loaded->ReplaceSlots("text2", text2);
            loaded->PlayRig("appear", false);
            loaded->AddRig("idle", true);
            AddTap();
        } else if (UIRigContainer* rig = RigUtil::CreateRig(packet, "Rig/Alipay", "fx_zfbRTA/fx_zfbRTA")) {
            rig->onInitializeCompleted = [this, text1, text2](UIRigContainer* c) {
                c->OnCompleted([c](rig::TrackEntry*) {
                    c->ClearCompleted();
                    c->PlayRig("idle", true);
                });
                c->ReplaceSlots("text1", text1);
                c->ReplaceSlots("text2", text2);
                c->PlayRig("appear", false);
                AddTap();
            };
        }
    }

    if (gui::GLoader3D* ribbons = LoaderOf(view->sp_loader2)) {
        auto vanish = [ribbons](UIRigContainer* c) {
            c->OnCompleted([c, weak = engine::Weak<gui::GLoader3D>(ribbons)](rig::TrackEntry*) {
                c->ClearCompleted();
                RigUtil::DestroyRig(weak.Live());
            });
        };
        if (UIRigContainer* loaded = RigUtil::GetUIRigContainer(ribbons)) {
            vanish(loaded);
            loaded->PlayRig("animation", false);
            loaded->AddRig("idle", false);
        } else if (UIRigContainer* rig = RigUtil::CreateRig(ribbons, "Rig/Red", "fx_caidai_red/fx_caidai_red")) {
            rig->onInitializeCompleted = [vanish](UIRigContainer* c) {
                vanish(c);
                c->PlayRig("animation", false);
            };
        }
    }
}

void WinAlipayRTA::playAni2() {
    gui::GLoader3D* packet = view ? LoaderOf(view->sp_loader) : nullptr;
    UIRigContainer* loaded = packet ? RigUtil::GetUIRigContainer(packet) : nullptr;
    if (!loaded) {
        onCloseWin();
        return;
    }
    // One draw per showing: further taps while the end plays do nothing.
    RemoveEvent();
    loaded->OnCompleted([this, loaded, weak = engine::Weak<gui::GLoader3D>(packet)](rig::TrackEntry*) {
        loaded->ClearCompleted();
        RigUtil::DestroyRig(weak.Live());
        onCloseWin();
    });
    loaded->PlayRig("end", false);
}

void WinAlipayRTA::onCloseWin() {
    AlipayMgr::Instance()->AlipayDrawRTA(AlipayMgr::DrawCallback(this, &WinAlipayRTA::alipayCallBack));
    Close();
    PlaySound("click.ogg");
}

void WinAlipayRTA::alipayCallBack(bool result, std::shared_ptr<DrawAlipayRTANetReceiveData> data) {
    if (result && data && data->error == 0) {
        auto shown = std::make_shared<ShowSuccessDrawCashAlipayData>();
        shown->money = data->money;
        if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinSuccessDrawCashAlipay>(shown);
        ReportUtil2::Report(Report::EventName, Report::button_cy, "支付宝红包弹窗-支付宝提现");
        return;
    }
    const int code = data ? data->error : 0;
    NoticeMgr::Instance()->Show("提现失败,错误码(" + std::to_string(code) + ")", 2.5f, 30);
    // The packet is still the player's: it comes back at the next poll of this run.
    AlipayMgr::Instance()->KeepOffer();
}

}  // namespace game
