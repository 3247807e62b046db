/*
 * Draws the toasts that notice events ask for. Events arrive through the handlers bound in
 * AddEvent, which unpack the record; text and red-money toasts then take a pane from a pool, start
 * at startPos and share NoticeTween, whose completion returns the pane. The cash banner is a
 * single component with its own slide. OnInitialize has to come first, since it creates the pools
 * and measures startPos.
 */
#include "shell/notice/WinNotice.h"

#include "framework/core/App.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/ui/IUIManager.h"
#include "lang/Format.h"
#include "platform/gui/GRoot.h"
#include "platform/tween/GuiTweens.h"
#include "platform/tween/Tween.h"
#include "shell/data/GameDef.h"
#include "shell/notice/NoticeData.h"
#include "shell/ui/windows/RecordArg.h"
#include "views/A_Common/vw_CommonTipCashSuccess.h"
#include "views/A_Common/vw_Tips.h"

namespace game {

NoticeItem::NoticeItem() : tip(ui::vw_Tips::CreateInstance()) {
    // Lets Message use bracket markup. Set once, because the text field stays with its pooled
    // item.
    if (tip && tip->txtNotice) tip->txtNotice->SetUBBEnabled(true);
}

// Leaves alpha alone, as ShowNotice sets it before each run.
void NoticeItem::Reset() {
    if (!tip || tip->IsDisposed()) return;
    tip->SetVisible(false);
    tip->SetXY(0, 0);
}

void WinNotice::OnInitialize() {
    SetShowMask(false);
    // Toasts must not take touches meant for the windows beneath.
    if (View()) View()->SetTouchable(false);

    itemPool = std::make_unique<fw::ObjectPool<NoticeItem>>();
    redTipsPool = std::make_unique<PaneObjectPool<ui::vw_RedTips>>();

    itemPool->Preload(1);
    // Borrows a tip only to measure it, then gives it back. For a 1080 by 1920 view and a tip 600
    // wide, startPos is (540 - 300, 960 + 120) = (240, 1080).
    std::shared_ptr<NoticeItem> item = itemPool->Get();
    if (View() && item->Tip()) {
        View()->AddChild(item->Tip());
        startPos =
            gui::Vector2(View()->width() * 0.5f - item->Tip()->width() * 0.5f, View()->height() * 0.5f + 120);
    }
    itemPool->Recycle(item);
}

void WinNotice::AddEvent() {
    auto* events = fw::App::Module<fw::IEventManager>();
    if (!events) return;
    events->Subscribe(fw::NoticeShow, fw::EventDelegate2(this, &WinNotice::OnNoticeShow));
    events->Subscribe(fw::NoticeShowTipCash, fw::EventDelegate2(this, &WinNotice::OnCashTipShow));
    events->Subscribe(fw::NoticeShowRed, fw::EventDelegate1(this, &WinNotice::ShowNoticeRed));
}

void WinNotice::RemoveEvent() {
    auto* events = fw::App::Module<fw::IEventManager>();
    if (!events) return;
    // Mirror AddEvent exactly: the same event, method and delegate kind for each entry.
    events->Unsubscribe(fw::NoticeShow, fw::EventDelegate2(this, &WinNotice::OnNoticeShow));
    events->Unsubscribe(fw::NoticeShowTipCash, fw::EventDelegate2(this, &WinNotice::OnCashTipShow));
    events->Unsubscribe(fw::NoticeShowRed, fw::EventDelegate1(this, &WinNotice::ShowNoticeRed));
}

void WinNotice::OnNoticeShow(const std::any&, const std::any& args) {
    // A null record means there is nothing to show, so the event is ignored.
    if (std::shared_ptr<ShowNoticeData> data = RecordArg<ShowNoticeData>(args)) ShowNotice(*data);
}

void WinNotice::OnCashTipShow(const std::any&, const std::any& args) {
    if (std::shared_ptr<ShowNoticeTipCashData> data = RecordArg<ShowNoticeTipCashData>(args))
        ShowNoticeTipCash(*data);
}

// With time 2.5 the target fades in and rises 200 within 0.2 s, holds until 2.2 s, then rises 100
// more while fading out until 2.5 s. The hold lasts time - 0.5, so time has to exceed 0.5.
void WinNotice::NoticeTween(gui::GObject* target, float time, lang::Action onComplete) {
    const float y0 = target->y();
    tween::Sequence sequence = tween::Sequence::Create();
    sequence.Insert(0, tween::Fade(target, 1, 0.2f))
        .Insert(0, tween::MoveY(target, y0 - 200, 0.2f))
        .Insert(0.2f, tween::MoveY(target, y0 - 200, time - 0.5f))
        .Insert(time - 0.3f, tween::Fade(target, 0, 0.3f))
        .Insert(time - 0.3f, tween::MoveY(target, y0 - 300, 0.3f))
        .SetTarget(target, target->LifeToken())
        .SetRecyclable(true)
        .OnComplete(std::move(onComplete));
}

void WinNotice::ShowNotice(const ShowNoticeData& data) {
    if (!View() || !itemPool) return;
    std::shared_ptr<NoticeItem> item = itemPool->Get();
    ui::vw_Tips* tip = item->Tip();
    if (!tip) return;
    View()->AddChild(tip);
    tip->SetVisible(true);

    // Must precede NoticeTween, which takes the current y as its base; a reused tip is no longer
    // at its starting place.
    tip->SetXY(startPos);
    if (tip->txtNotice) {
        tip->txtNotice->SetFontSize(data.Size);
        tip->txtNotice->SetText(data.Message);
    }
    tip->SetAlpha(0);

    fw::ObjectPool<NoticeItem>* pool = itemPool.get();
    // Capturing item keeps the tip alive during the animation. The pool is a bare pointer, so
    // itemPool has to outlive it.
    NoticeTween(tip, data.Time, [pool, item] { pool->Recycle(item); });
    SetSiblingIndex(999);
}

void WinNotice::ShowNoticeRed(const std::any& args) {
    std::shared_ptr<ShowRedNoticeData> data = RecordArg<ShowRedNoticeData>(args);
    if (!data || !View() || !redTipsPool) return;
    std::shared_ptr<ui::vw_RedTips> red = redTipsPool->Get();
    if (!red) return;
    View()->AddChild(red.get());

    gui::Vector2 resolution = gui::GRoot::inst()->size();
    if (auto* manager = fw::App::Module<fw::IUIManager>()) resolution = manager->Resolution();
    red->SetXY(startPos.x + (resolution.x * 0.5f - red->width() * 0.5f), startPos.y);
    red->SetAlpha(0);
    // Cents become yuan without trailing zeros: 1250 shows as 12.5 and 500 as 5.
    if (red->Red) red->Red->SetText(lang::Format("{0:0.##}", data->Money / 100.0f));

    PaneObjectPool<ui::vw_RedTips>* pool = redTipsPool.get();
    NoticeTween(red.get(), data->Time, [pool, red, data] {
        // Recycled first, so the pane is back in the pool whatever the callback does.
        pool->Recycle(red);
        // A copy for the call: the record is shared, and the callback may be the last thing holding it.
        lang::Action callback = data->Callback;
        callback.Invoke();
    });
    SetSiblingIndex(999);
}

void WinNotice::ShowNoticeTipCash(const ShowNoticeTipCashData& data) {
    if (!View()) return;
    // Built on first use and then kept, so later notices reuse the one banner.
    if (!tipCashSuccessComp) {
        tipCashSuccessComp = ui::vw_CommonTipCashSuccess::CreateInstance();
        if (!tipCashSuccessComp) return;
        View()->AddChild(tipCashSuccessComp);
    }
    ui::vw_CommonTipCashSuccess* banner = tipCashSuccessComp;
    std::string text =
        lang::Format("收款通知-来自{0}转账+{1:0.##}元", GameDef::GameName, data.Money / 100.0f);

    banner->SetVisible(true);
    // The page chosen here and the text field chosen below must agree, or the text lands on the
    // hidden page.
    if (banner->c1) banner->c1->SetSelectedIndex(data.IsAlipay ? 1 : 0);
    gui::GTextField* desc = nullptr;
    if (data.IsAlipay) {
        desc = banner->alipayComp ? banner->alipayComp->t_cashDesc : nullptr;
    } else {
        desc = banner->wxComp ? banner->wxComp->t_cashDesc : nullptr;
    }
    if (desc) desc->SetText(text);

    // Starts just above the top edge and always ends at y = 50: a banner 200 high goes from -200
    // to -200 + 200 + 50. It hides after about 3.8 s, made of 0.5 delay, 0.3 slide and 3 hold.
    banner->SetY(-banner->height());
    tween::Sequence::Create()
        .Append(tween::MoveY(banner, banner->y() + banner->height() + 50, 0.3f))
        .AppendInterval(3)
        .SetDelay(0.5f)
        .SetTarget(banner, banner->LifeToken())
        .SetRecyclable(true)
        .OnComplete([banner] { banner->SetVisible(false); });
}

}  // namespace game
