#pragma once
// The always-open toast window on the Dynamic layer: text toasts, red-money toasts and the
// cash-received banner. It has no backdrop and takes no touch. Nothing closes it (CloseAll spares it),
// so its subscriptions to the notice events last for the run.
#include <any>
#include <memory>
#include <string>

#include "framework/pool/IObjectPool.h"
#include "framework/pool/ObjectPool.h"
#include "platform/gui/Types.h"
#include "shell/ui/BasePaneWindow.h"
#include "shell/ui/PaneObjectPool.h"
#include "views/A_Common/vw_RedTips.h"

namespace game {

namespace ui {
class vw_CommonTipCashSuccess;
class vw_Tips;
}  // namespace ui

struct ShowNoticeData;
struct ShowNoticeTipCashData;

// One text toast line: a "Tips" view with bracket markup on. It stays a child of the toast window's
// view while idle, hidden.
class NoticeItem : public fw::IPoolObject {
public:
    NoticeItem();
    // Hides the view and moves it to (0, 0).
    void Reset() override;
    ui::vw_Tips* Tip() const { return tip; }

private:
    ui::vw_Tips* tip = nullptr;
};

class WinNotice : public BasePaneWindow {
public:
    std::string UIName() const override { return "WinNotice"; }
    std::string PackageName() const override { return "A_Common"; }

    // Where every text toast starts, in the window's view.
    gui::Vector2 StartPos() const { return startPos; }
    // The cash-received banner, once it has been asked for.
    ui::vw_CommonTipCashSuccess* TipCashSuccessComp() const { return tipCashSuccessComp; }
    int IdleRedTips() const { return redTipsPool ? redTipsPool->IdleCount() : 0; }

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;

private:
    void OnNoticeShow(const std::any& sender, const std::any& args);
    void OnCashTipShow(const std::any& sender, const std::any& args);
    void ShowNoticeRed(const std::any& args);

    void ShowNotice(const ShowNoticeData& data);
    void ShowNoticeTipCash(const ShowNoticeTipCashData& data);
    // Fades in while rising 200 units, holds, then fades out rising 100 more; time seconds in all.
    // onComplete runs when it has run.
    void NoticeTween(gui::GObject* target, float time, lang::Action onComplete);

    std::unique_ptr<fw::ObjectPool<NoticeItem>> itemPool;
    std::unique_ptr<PaneObjectPool<ui::vw_RedTips>> redTipsPool;
    gui::Vector2 startPos;
    ui::vw_CommonTipCashSuccess* tipCashSuccessComp = nullptr;
};

}  // namespace game
