/*
 * Plays credited rewards as icons flying to the balance widgets, one credit at a time. OnShow
 * writes the old balances, then starts a flight for each currency with a positive amount; when a
 * flight completes, its balance text counts up, and the end of the count closes the window.
 * OnClose runs the credit's callback and opens the window again for the next credit that SetData
 * queued. Icons come from a pool and go back to it as they land, and seqArray holds the running
 * flight of each currency.
 */
#include "rewards/reward/WinFlyReward.h"

#include "framework/audio/IAudioManager.h"
#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/ui/IUIManager.h"
#include "lang/Format.h"
#include "platform/engine/Random.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GImage.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/GTextField.h"
#include "platform/gui/Transition.h"
#include "platform/tween/GuiTweens.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/A_Common/vw_flyRed.h"
#include "views/A_Common/vw_flyRedCoin.h"

namespace game {

namespace {

// Trailing zeros are dropped: 1250 cents read "12.5元" and 1200 read "12元".
std::string MoneyText(float cents) { return lang::Format("{0:0.##}元", cents / 100.0f); }
// The cast cuts the fraction, so the in-between values of a count-up show as whole diamonds.
std::string GoldText(float count) { return lang::Format("{0}", static_cast<int>(count)); }

// A point of an object in the coordinates of the view.
gui::Vector2 InView(gui::GObject* view, gui::GObject* object, gui::Vector2 local) {
    return view->GlobalToLocal(object->LocalToGlobal(local));
}

}  // namespace

void WinFlyReward::OnInitialize() {
    view = Component<ui::vw_flyRedCoin>();
    SetShowMask(false);
    if (view && view->mainCashComp) view->mainCashComp->SetTouchable(false);
    // Room for both currencies at once: 2 flights of kIconCount (10) icons.
    flyRedPool.reserve(20);
}

void WinFlyReward::PlaySound(const std::string& name) {
    if (auto* audio = fw::App::Module<fw::IAudioManager>()) audio->PlaySound(name);
}

void WinFlyReward::OnShow() {
    BasePaneWindow::OnShow();
    if (!view) {
        Close();
        return;
    }
    // Kept in screen coordinates, like the start points in the data, because Fly converts
    // whichever it is given into view coordinates.
    defaultStartPos = view->LocalToGlobal({view->width() / 2, view->height() / 2});
    PlaySound("redpackage_fly.ogg");
    if (!initializedTargetPos) InitTargetPos();

    std::shared_ptr<ShowFlyRewardData> data = RecordArg<ShowFlyRewardData>(Data());
    if (!data) {
        Close();
        return;
    }
    // Nothing to fly would leave the window open and its callback waiting for ever.
    if (data->AddMoney <= 0 && data->AddWXCoin <= 0) {
        Close();
        return;
    }
    RefreshUI(*data);
    UpdateIcon();

    const float addMoney = data->AddMoney;
    const float targetMoney = data->TargetMoney;
    if (addMoney > 0) {
        // Each currency has its own flight, and both start at once when both were credited. The
        // text starts counting only when the whole flight is complete.
        Fly(Money, data->MoneyStartGlobalPos.value_or(defaultStartPos), targetPosArray[Money],
            [this, addMoney, targetMoney] {
                if (view->mainCashComp && view->mainCashComp->t0)
                    view->mainCashComp->t0->Play(-1, 0, nullptr);
                MoneyTextAnimation(addMoney, targetMoney);
                // Drops the handle of the finished flight, so a later Fly of this type finds
                // nothing to kill.
                seqArray[Money] = tween::Sequence();
                PlaySound("money.ogg");
            });
    }
    const float addGold = data->AddWXCoin;
    const float targetGold = data->TargetWXCoin;
    if (addGold > 0) {
        Fly(Gold, data->GoldStartGlobalPos.value_or(defaultStartPos), targetPosArray[Gold],
            [this, addGold, targetGold] {
                if (view->CompWechat && view->CompWechat->t0) view->CompWechat->t0->Play(-1, 0, nullptr);
                GoldTextAnimation(addGold, targetGold);
                seqArray[Gold] = tween::Sequence();
            });
    }
}

// Queues a credit only when the window is open and already holds one; replacing that argument
// would lose the running credit's callback. Otherwise the value goes to the base class as usual.
void WinFlyReward::SetData(std::any value) {
    std::shared_ptr<ShowFlyRewardData> incoming = RecordArg<ShowFlyRewardData>(value);
    if (IsOpen() && incoming && RecordArg<ShowFlyRewardData>(Data())) {
        waiting.push_back(std::move(incoming));
        return;
    }
    BasePaneWindow::SetData(std::move(value));
}

void WinFlyReward::OnClose() {
    BasePaneWindow::OnClose();
    if (std::shared_ptr<ShowFlyRewardData> data = RecordArg<ShowFlyRewardData>(Data()))
        data->Callback.Invoke();
    // One credit is taken per close. The ones behind it wait for that flight's own OnClose, so
    // they play in the order they arrived.
    if (waiting.empty()) return;
    std::shared_ptr<ShowFlyRewardData> next = waiting.front();
    waiting.pop_front();
    if (auto* uiManager = fw::App::Module<fw::IUIManager>()) {
        uiManager->Show<WinFlyReward>(next, -1, fw::UILayer::Top);
    } else {
        // With no UI manager the flight cannot be shown, but whoever waits for this credit is
        // still told.
        next->Callback.Invoke();
    }
}

// Turns the icons' positions into view coordinates, which is what Fly expects of its target.
// OnShow calls it on the first showing only; later showings reuse the stored points.
void WinFlyReward::InitTargetPos() {
    if (!view) return;
    if (view->mainCashComp && view->mainCashComp->png_icon)
        targetPosArray[Money] = InView(view, view->mainCashComp->png_icon, {0, 0});
    if (view->CompWechat && view->CompWechat->png_icon)
        targetPosArray[Gold] = InView(view, view->CompWechat->png_icon, {31, 43});
    initializedTargetPos = true;
}

void WinFlyReward::RefreshUI(const ShowFlyRewardData& data) {
    auto remote = GameMgr::Instance()->RemoteData();
    if (view->mainCashComp && view->mainCashComp->TextCoin) {
        // The target already includes the credit, so the old balance is the difference: target
        // 1250 and add 50 start at 1200, "12元". A currency that was not credited shows its current
        // balance and stays there.
        const float money =
            data.AddMoney > 0 ? data.TargetMoney - data.AddMoney : static_cast<float>(remote->curMoney);
        view->mainCashComp->TextCoin->SetText(MoneyText(money));
    }
    if (view->CompWechat && view->CompWechat->Count) {
        const float gold =
            data.AddWXCoin > 0 ? data.TargetWXCoin - data.AddWXCoin : static_cast<float>(remote->curWxCoin);
        view->CompWechat->Count->SetText(GoldText(gold));
    }
}

void WinFlyReward::UpdateIcon() {
    ui::vw_MainHeadIcon* head = view ? view->ButtonHead : nullptr;
    if (!head || !head->isBind) return;
    if (!GameMgr::Instance()->RemoteData()->IsBind) {
        head->isBind->SetSelectedIndex(0);
        return;
    }
    // Set before the address is checked, so a bound player gets the bound layout even when the
    // address is empty or refused.
    head->isBind->SetSelectedIndex(1);
    const std::string& url = HttpNetSetting::IconUrl;
    if (url.empty() || !head->headComp || !head->headComp->loader_icon) return;
    // The avatar comes from outside the game: only a secure address is loaded.
    if (!url.starts_with("https://")) {
        fw::LogUtil::LogWaring("WinFlyReward::UpdateIcon->头像地址不是https,不加载: " + url);
        return;
    }
    head->headComp->loader_icon->SetURL(url);
}

// Pooled icons are still children of the view, merely hidden, so only a new one is added. The
// result can be null if creation fails, and Fly skips such an icon.
ui::vw_flyRed* WinFlyReward::Get() {
    if (!flyRedPool.empty()) {
        ui::vw_flyRed* icon = flyRedPool.back();
        flyRedPool.pop_back();
        return icon;
    }
    ui::vw_flyRed* icon = ui::vw_flyRed::CreateInstance();
    if (icon && view) view->AddChild(icon);
    return icon;
}

// Hides the icon but leaves it attached to the view. Each icon taken must come back only once; put
// in twice, it would be handed out for two places in a flight.
void WinFlyReward::Recycle(ui::vw_flyRed* icon) {
    if (!icon) return;
    icon->SetVisible(false);
    flyRedPool.push_back(icon);
}

void WinFlyReward::Fly(RewardType type, gui::Vector2 defaultPos, gui::Vector2 targetPos,
                       lang::Action onCompleted) {
    if (seqArray[type].IsActive()) seqArray[type].Kill();
    tween::Sequence flight = tween::Sequence::Create();
    flight.SetRecyclable(true).SetTarget(view, view->LifeToken()).OnComplete(std::move(onCompleted));
    // Stored so that the next Fly of this type can find this flight and kill it.
    seqArray[type] = flight;

    const gui::Vector2 start = view->GlobalToLocal(defaultPos);
    for (int i = 0; i < kIconCount; ++i) {
        ui::vw_flyRed* icon = Get();
        if (!icon) continue;
        // Pooled icons are shared by both currencies and keep their last state, so the look,
        // visibility, position and scale are all set anew. The RewardType value is used directly
        // as the controller's page index.
        if (icon->type) icon->type->SetSelectedIndex(type);
        icon->SetVisible(true);
        icon->SetXY(start);
        icon->SetScale(1, 1);
        const auto dx = static_cast<float>(engine::Random::Range(-100, 100));
        const auto dy = static_cast<float>(engine::Random::Range(-100, 100));
        const float s = engine::Random::Range(1.0f, 1.3f);

        tween::Sequence one = tween::Sequence::Create();
        one.SetRecyclable(true);
        one.Insert(0, tween::Move(icon, start + gui::Vector2(dx, dy), kScatterTime));
        one.Insert(0, tween::Scale(icon, {s, s}, kScatterTime));
        tween::Tween toTarget = tween::Move(icon, targetPos, kFlyTime);
        toTarget.SetEase(tween::Ease::InQuart);
        // Scatter and flight follow each other: an icon spreads up to 100 units each way for 0.5
        // s, then arrives at 1.0 s. Its scale-back runs from 0.5 to 1.15 s, so that is when it
        // completes and is recycled.
        one.Insert(kScatterTime, toTarget);
        one.Insert(kScatterTime, tween::Scale(icon, {1, 1}, kScaleBackTime));
        one.OnComplete([this, icon] { Recycle(icon); });
        // Each icon starts a little after the one before.
        flight.Insert(static_cast<float>(i) * kIconStagger, one);
    }
}

// Counts evenly from the old balance to the new one: add 50 and target 1250 pass 1225, "12.25元",
// after 0.25 s and end at "12.5元" after 0.5 s.
void WinFlyReward::MoneyTextAnimation(float addMoney, float targetMoney) {
    ui::vw_MainCashRedComp* cash = view->mainCashComp;
    tween::Tween count = tween::Value(targetMoney - addMoney, targetMoney, kCountUpTime, [cash](float value) {
        if (cash && cash->TextCoin) cash->TextCoin->SetText(MoneyText(value));
    });
    count.SetEase(tween::Ease::Linear).SetRecyclable(true).SetTarget(view, view->LifeToken());
    count.OnComplete([this, cash] {
        // OnShow started this transition with -1, which repeats without end, so it has to be
        // stopped here.
        if (cash && cash->t0) cash->t0->Stop();
        if (IsOpen()) Close();
    });
}

// The diamond counterpart of MoneyTextAnimation, with the same duration. When both currencies were
// credited, either count can be the one that closes the window, hence the IsOpen check in both.
void WinFlyReward::GoldTextAnimation(float addGold, float targetGold) {
    ui::vw_DiamondComp* diamond = view->CompWechat;
    tween::Tween count = tween::Value(targetGold - addGold, targetGold, kCountUpTime, [diamond](float value) {
        if (diamond && diamond->Count) diamond->Count->SetText(GoldText(value));
    });
    count.SetEase(tween::Ease::Linear).SetRecyclable(true).SetTarget(view, view->LifeToken());
    count.OnComplete([this, diamond] {
        if (diamond && diamond->t0) diamond->t0->Stop();
        if (IsOpen()) Close();
    });
}

// Kills the flights still active and leaves both handles empty, the same state a completed flight
// leaves behind. A killed flight does not go on to its text count.
void WinFlyReward::StopAllTween() {
    for (tween::Sequence& flight : seqArray) {
        if (flight.IsActive()) flight.Kill();
        flight = tween::Sequence();
    }
}

}  // namespace game
