/*
 * Runs the main game window: it wires controls and events, starts a board and mirrors account,
 * prop, target and task state onto the view. Opening with a level record locks the window, hands
 * the level to GameMediator and waits for the board events; the entrance animation then leads to
 * the tap guide or to the unlock. Refresh handlers read the shared RemoteData afresh, while others
 * take their payload from a std::any or a reply record. A timer loop loads an interstitial, whose
 * button appears only once a reward offer has come as well. Delayed callbacks that use the scene
 * test a weak reference first.
 */
#include "gameplay/GameScene.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/audio/IAudioManager.h"
#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/IDataManager.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GuideMediator.h"
#include "gameplay/ShowGameSceneData.h"
#include "gameplay/WinGameGuide.h"
#include "gameplay/WinGameProp.h"
#include "gameplay/WinUnlockExtraGrid.h"
#include "gameplay/board/BoardRecords.h"
#include "lang/Format.h"
#include "lang/Life.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/GTextField.h"
#include "platform/tween/GuiTweens.h"
#include "platform/tween/Tween.h"
#include "rewards/ad/ADManager.h"
#include "rewards/ad/InterstitialAdPositionID.h"
#include "rewards/ad/RemoteConfigValue.h"
#include "rewards/cash/CashMediator.h"
#include "rewards/redbag/RedBagMgr.h"
#include "rewards/redbag/WinInterActionRed.h"
#include "rewards/cash/WinCashMain.h"
#include "rewards/signin/WinSignIn.h"
#include "rewards/task/WinTask.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/bridge/PLRecords.h"
#include "sdk/config/IPLConfig.h"
#include "sdk/facade/PL.h"
#include "sdk/facade/PLGlobalData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/notice/NoticeMgr.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "shell/ui/windows/RecordArg.h"
#include "shell/ui/windows/WinSetting.h"
#include "views/A_Common/vw_DiamondComp.h"
#include "views/A_Common/vw_MainCashRedComp.h"
#include "views/A_Common/vw_MainHeadIcon.h"
#include "views/A_Common/vw_comEmptyContainer.h"
#include "views/A_Common/vw_comheadIcon.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/GameScene/vw_GameScene.h"
#include "views/GameScene/vw_GameSceneProp.h"
#include "views/GameScene/vw_Item.h"
#include "views/GameScene/vw_TargetItemComponent.h"

namespace game {

namespace {

// The configuration key under which loadInterAd looks for the placement code.
constexpr const char* kInterAdKey = "interad_actclk";

// The balance in hundredths of the unit shown in the top bar; 0 while there is no account record.
int RemoteMoney() {
    auto remote = GameMgr::Instance()->RemoteData();
    return remote ? remote->Money() : 0;
}

// Only a secure picture address reaches the avatar loader: the address comes from the login reply.
bool IsHttpsUrl(const std::string& url) { return url.rfind("https://", 0) == 0 && url.size() > 8; }

}  // namespace

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

// Without the view nothing below is set up, and the other methods fall back on their own view
// tests. InitComp comes before InitInterAd so that the mediator and the managers are in place
// before the first load is tried.
void GameScene::OnInitialize() {
    view = Component<ui::vw_GameScene>();
    if (!view) {
        fw::LogUtil::LogError("GameScene::OnInitialize->没有GameScene视图");
        return;
    }
    itemPool = std::make_unique<PaneObjectPool<ui::vw_Item>>();
    InitComp();
    InitInterAd();
    // GuideOpenGame hangs on the callback of the cash request, so it is not called directly from
    // the window's setup.
    CashMediator::Instance()->RequestMainCashInfo(lang::Action([] { GameMgr::Instance()->GuideOpenGame(); }));
    if (auto* audio = fw::App::Module<fw::IAudioManager>()) audio->PlayMusic("bgm.ogg", true);
}

// Gives the mediator the view it plays on and keeps the two managers that AddEvent, RemoveEvent
// and OnButtonDiamond use. Either manager may be null, and those methods test for it.
void GameScene::InitComp() {
    GameMediator::Instance()->Initialize(view);
    dataManager = fw::App::Module<fw::IDataManager>();
    eventManager = fw::App::Module<fw::IEventManager>();
    if (view->btnGm) {
        // Hidden unless the global data is there and says debug, since a click on this button
        // passes the level at once.
        std::shared_ptr<PLGlobalData> global = PL::GlobalData();
        view->btnGm->SetVisible(global && global->debug);
    }
    // The group has to start empty: CreateTargetGroup takes child i as the display of target i and
    // creates only the children still lacking.
    if (view->TargetGroup) view->TargetGroup->RemoveChildren(0, -1, true);
}

void GameScene::InitInterAd() {
    // Has to be hidden before the first load, as loadInterAd takes a visible button to mean that
    // an offer is already waiting and returns.
    if (view->ButtonDiamond) view->ButtonDiamond->SetVisible(false);
    interAdTimer = fw::TimeManager::StartLoop(-1, kInterAdSeconds, lang::Action(this, &GameScene::loadInterAd));
    // A first try without waiting for the loop. A try that finds the window closed or the
    // configuration absent simply returns, and a later tick tries again.
    loadInterAd();
}

void GameScene::AddEvent() {
    if (!view) return;
    // Skips controls that the view does not have, so a layout lacking one of them still gets the
    // others wired.
    auto click = [](gui::GObject* control, gui::EventCallback0 handler) {
        if (control) control->onClick().Add(handler);
    };
    click(view->BtnPropMove, gui::EventCallback0(this, &GameScene::OnPropMoveClick));
    click(view->BtnPropClear, gui::EventCallback0(this, &GameScene::OnPropClearClick));
    click(view->CompCashRed, gui::EventCallback0(this, &GameScene::OnClickMainCash));
    click(view->ButtonHead, gui::EventCallback0(this, &GameScene::OnClickHeadComp));
    click(view->btnGm, gui::EventCallback0(this, &GameScene::OnClickGM));
    click(view->ButtonDiamond, gui::EventCallback0(this, &GameScene::OnButtonDiamond));
    click(view->ButtonUnlock, gui::EventCallback0(this, &GameScene::OnUnlockClick));
    click(view->ButtonTask, gui::EventCallback0(this, &GameScene::OnTaskClick));
    click(view->ButtonRestart, gui::EventCallback0(this, &GameScene::OnClickRestart));

    if (eventManager) {
        // Each delegate is built from the object and the method. RemoveEvent builds the same pair
        // again to name the subscription it ends, so a handler changed here has to be changed
        // there too.
        eventManager->Subscribe(fw::MoneyChanged, fw::EventDelegate(this, &GameScene::UpdateCashMain));
        eventManager->Subscribe(fw::PropCountChanged, fw::EventDelegate1(this, &GameScene::RefreshPropState));
        eventManager->Subscribe(fw::BlockStartInit, fw::EventDelegate(this, &GameScene::OnBlockStartInit));
        eventManager->Subscribe(fw::BlockInitDone, fw::EventDelegate(this, &GameScene::OnBlockInitDone));
        eventManager->Subscribe(fw::BindWXSuccess, fw::EventDelegate(this, &GameScene::UpdateHeadComp));
        eventManager->Subscribe(fw::UpdateLevel, fw::EventDelegate(this, &GameScene::UpdateLevelMessage));
        eventManager->Subscribe(fw::CreateTargetGroup, fw::EventDelegate1(this, &GameScene::CreateTargetGroup));
        eventManager->Subscribe(fw::UpdateTargetGroup, fw::EventDelegate1(this, &GameScene::UpdateTargetGroup));
        eventManager->Subscribe(fw::FlyIcon, fw::EventDelegate1(this, &GameScene::FlyIcon));
        eventManager->Subscribe(fw::GameReset, fw::EventDelegate(this, &GameScene::updateExtraGrid));
    }
    if (dataManager) {
        dataManager->Subscribe<UnlockExtraGridReceiveData>(
            MessageType::UnlockExtraGrid,
            fw::IDataManager::Observer<UnlockExtraGridReceiveData>(this, &GameScene::OnUnlockExtraGridState));
        dataManager->Subscribe<HeartBeatReceiveData>(
            MessageType::HeartBeat, fw::IDataManager::Observer<HeartBeatReceiveData>(this, &GameScene::OnHeartData));
        dataManager->Subscribe<TaskRewardStateReceiveData>(
            MessageType::TaskRewardState,
            fw::IDataManager::Observer<TaskRewardStateReceiveData>(this, &GameScene::RefreshState));
    }
}

// The interaction, extra-slot and task buttons and the task state stay wired while the window is closed.
void GameScene::RemoveEvent() {
    if (!view) return;
    // No handle from AddEvent is kept; the handler is found again by its object and method.
    auto unclick = [](gui::GObject* control, gui::EventCallback0 handler) {
        if (control) control->onClick().Remove(handler);
    };
    unclick(view->BtnPropClear, gui::EventCallback0(this, &GameScene::OnPropClearClick));
    unclick(view->BtnPropMove, gui::EventCallback0(this, &GameScene::OnPropMoveClick));
    unclick(view->CompCashRed, gui::EventCallback0(this, &GameScene::OnClickMainCash));
    unclick(view->ButtonHead, gui::EventCallback0(this, &GameScene::OnClickHeadComp));
    unclick(view->btnGm, gui::EventCallback0(this, &GameScene::OnClickGM));
    unclick(view->ButtonRestart, gui::EventCallback0(this, &GameScene::OnClickRestart));

    if (eventManager) {
        eventManager->Unsubscribe(fw::MoneyChanged, fw::EventDelegate(this, &GameScene::UpdateCashMain));
        eventManager->Unsubscribe(fw::PropCountChanged, fw::EventDelegate1(this, &GameScene::RefreshPropState));
        eventManager->Unsubscribe(fw::BlockStartInit, fw::EventDelegate(this, &GameScene::OnBlockStartInit));
        eventManager->Unsubscribe(fw::BlockInitDone, fw::EventDelegate(this, &GameScene::OnBlockInitDone));
        eventManager->Unsubscribe(fw::BindWXSuccess, fw::EventDelegate(this, &GameScene::UpdateHeadComp));
        eventManager->Unsubscribe(fw::UpdateLevel, fw::EventDelegate(this, &GameScene::UpdateLevelMessage));
        eventManager->Unsubscribe(fw::CreateTargetGroup, fw::EventDelegate1(this, &GameScene::CreateTargetGroup));
        eventManager->Unsubscribe(fw::UpdateTargetGroup, fw::EventDelegate1(this, &GameScene::UpdateTargetGroup));
        eventManager->Unsubscribe(fw::FlyIcon, fw::EventDelegate1(this, &GameScene::FlyIcon));
        eventManager->Unsubscribe(fw::GameReset, fw::EventDelegate(this, &GameScene::updateExtraGrid));
    }
    if (dataManager) {
        dataManager->Unsubscribe<UnlockExtraGridReceiveData>(
            MessageType::UnlockExtraGrid,
            fw::IDataManager::Observer<UnlockExtraGridReceiveData>(this, &GameScene::OnUnlockExtraGridState));
        dataManager->Unsubscribe<HeartBeatReceiveData>(
            MessageType::HeartBeat, fw::IDataManager::Observer<HeartBeatReceiveData>(this, &GameScene::OnHeartData));
    }
}

void GameScene::OnShow() {
    BasePaneScene::OnShow();
    if (!view) return;
    if (view->g_propFly) view->g_propFly->SetVisible(false);
    // Only a ShowGameSceneData record starts a board. Shown without one, the window keeps the
    // board it has and just refreshes its displays.
    if (std::shared_ptr<ShowGameSceneData> data = RecordArg<ShowGameSceneData>(Data())) {
        // Locked before the start so that no tap reaches a board still being built. The lock ends
        // in OnBlockInitDone, or with the tap guide when that is shown.
        Lock(true);
        GameMediator::Instance()->StartGame(data->Level, false);
        if (view->idle) view->idle->Play(-1, 0, nullptr);
    }
    RefreshUI();
}

void GameScene::RefreshUI() {
    UpdateCashMain();
    // An empty argument sets the button states and plays no flying prop.
    RefreshPropState(std::any());
    UpdateHeadComp();
    UpdateLevelMessage();
    updateExtraGrid();
}

// ---- the board's entrance

void GameScene::OnBlockStartInit() {
    // Hides the three boxes while the board is being laid out and runs the idle animation in their
    // place; OnBlockInitDone undoes both.
    if (!view) return;
    if (view->MainBox) view->MainBox->SetVisible(false);
    if (view->SelectedBox) view->SelectedBox->SetVisible(false);
    if (view->specialBox) view->specialBox->SetVisible(false);
    if (view->idle) view->idle->Play(-1, 0, nullptr);
}

void GameScene::OnBlockInitDone() {
    if (!view) return;
    if (view->idle) view->idle->Stop();
    if (view->MainBox) view->MainBox->SetVisible(true);
    if (view->SelectedBox) view->SelectedBox->SetVisible(true);
    if (view->specialBox) view->specialBox->SetVisible(true);
    // The entrance animation can outlast the scene. The lambda also holds a bare this, so the weak
    // reference has to be tested before any member is touched.
    lang::Weak<GameScene> alive(this);
    lang::Action entered([this, alive] {
        if (!alive.Get()) return;
        // The tap guide takes precedence: when it is due, neither the unlock nor CheckGuide below
        // is reached.
        if (GameMediator::Instance()->CanGuide()) {
            // The view stays untouchable until the tap guide lets go of it.
            if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinGameGuide>();
            return;
        }
        Lock(false);
        GuideMediator::Instance()->CheckGuide();
    });
    // Without an entrance animation the follow-up runs at once; otherwise nothing would release
    // the lock taken in OnShow.
    if (view->appear)
        view->appear->Play(entered);
    else
        entered();
}

// ---- top bar

void GameScene::UpdateCashMain() {
    // Up to two decimals are shown and trailing zeros dropped: a balance of 1250 reads 12.5元, 1234
    // reads 12.34元 and 1200 reads 12元. The second counter shows WxCoin undivided. Without an
    // account record both read 0.
    if (!view) return;
    if (view->CompCashRed && view->CompCashRed->TextCoin)
        view->CompCashRed->TextCoin->SetText(lang::Format("{0:0.##}元", static_cast<float>(RemoteMoney()) / 100.0f));
    auto remote = GameMgr::Instance()->RemoteData();
    if (view->DiamondComp && view->DiamondComp->Count)
        view->DiamondComp->Count->SetText(lang::Format("{0}", remote ? remote->WxCoin() : 0));
}

void GameScene::UpdateLevelMessage() {
    if (!view || !view->TextLevel) return;
    auto remote = GameMgr::Instance()->RemoteData();
    view->TextLevel->SetText(lang::Format("第{0}关", remote ? remote->Level() : 0));
}

// The bound mark is set first and in every case, while the picture is touched only for a bound
// account with an address. The early returns leave whatever picture is already loaded.
void GameScene::UpdateHeadComp() {
    if (!view || !view->ButtonHead) return;
    auto remote = GameMgr::Instance()->RemoteData();
    const bool bound = remote && remote->IsBind;
    if (view->ButtonHead->isBind) view->ButtonHead->isBind->SetSelectedIndex(bound ? 1 : 0);
    if (!bound || HttpNetSetting::IconUrl.empty()) return;
    if (!IsHttpsUrl(HttpNetSetting::IconUrl)) {
        fw::LogUtil::LogWaring("GameScene::UpdateHeadComp->头像地址不是https,不加载");
        return;
    }
    if (view->ButtonHead->headComp && view->ButtonHead->headComp->loader_icon)
        view->ButtonHead->headComp->loader_icon->SetURL(HttpNetSetting::IconUrl);
}

// The controller page is the stored state itself. This also runs on GameReset, so the slot display
// follows the account record after a reset.
void GameScene::updateExtraGrid() {
    if (!view || !view->Unlock) return;
    auto remote = GameMgr::Instance()->RemoteData();
    view->Unlock->SetSelectedIndex(remote ? remote->ExtraGridState : 0);
}

void GameScene::OnUnlockExtraGridState(std::shared_ptr<UnlockExtraGridReceiveData> data) {
    // A failed reply changes neither the display nor the account record.
    if (!data || data->error != 0 || !view || !view->Unlock) return;
    view->Unlock->SetSelectedIndex(data->unlock);
    // Stores the page the controller reports after the change, so the record and the display
    // agree. OnUnlockClick reads this value and offers nothing while it is 1.
    if (auto remote = GameMgr::Instance()->RemoteData()) remote->ExtraGridState = view->Unlock->selectedIndex();
}

// ---- target display

void GameScene::CreateTargetGroup(const std::any& args) {
    // Lays out one display per target and reuses the children from earlier levels, which is why
    // each field is set anew and visibility is switched back on.
    std::shared_ptr<TargetGroupData> data = RecordArg<TargetGroupData>(args);
    if (!data || !view || !view->TargetGroup) return;
    gui::GComponent* group = view->TargetGroup;
    // The two lists are read side by side, so the shorter one sets the number of displays: three
    // types with two counts give two.
    const int n = static_cast<int>(std::min(data->Type.size(), data->TypeGroupCount.size()));
    // The top left corner of an 88 by 89 box centred in the group, from which the displays are
    // spread. A group 400 wide gives a = 156.
    const float a = group->width() / 2 - 44;
    const float b = (group->height() - 89) / 2;
    const auto& icons = GameMediator::Instance()->ItemArray();
    for (int i = 0; i < n; ++i) {
        // Since i rises by one each time, a single new child is enough to make index i valid.
        if (group->numChildren() <= i) group->AddChild(ui::vw_TargetItemComponent::CreateInstance());
        auto* item = group->GetChildAt(i)->As<ui::vw_TargetItemComponent>();
        if (!item) continue;
        item->SetVisible(true);
        const int type = data->Type[static_cast<std::size_t>(i)];
        // The kind is an index into the mediator's icon list. One outside it leaves the loader's
        // address as it was.
        if (item->Icon && type >= 0 && type < static_cast<int>(icons.size()))
            item->Icon->SetURL(icons[static_cast<std::size_t>(type)]);
        const int groups = data->TypeGroupCount[static_cast<std::size_t>(i)];
        // The data counts groups of three while the label counts single tiles: 4 groups read 12.
        // UpdateTargetGroup then takes off one for each event.
        if (item->Count) item->Count->SetText(std::to_string(groups * 3));
        // Page 1 marks a target with nothing left to collect, the same rule UpdateTargetGroup
        // applies.
        if (item->state) item->state->SetSelectedIndex(groups < 1 ? 1 : 0);
        // An odd count puts the first display in the middle and the following ones right and left
        // by turns. With a = 156, three displays stand at x = 156, 244 and 68.
        float x = a;
        if (n % 2 == 1) {
            if (i % 2 == 1)
                x = a + 44.0f * static_cast<float>(i / 2) + 88;
            else if (i > 0)
                x = a - 44.0f * static_cast<float>(i / 2) - 44;
        } else if (i % 2 == 0) {
            // An even count leaves the middle free: with a = 156, two displays stand at x = 112
            // and 200.
            x = a - 44.0f * static_cast<float>(i / 2) - 44;
        } else {
            x = a + 44.0f * static_cast<float>((i - 1) / 2) + 44;
        }
        item->SetXY(x, b);
    }
    // Displays left over from a level with more targets are hidden and not removed, so that a
    // later level can use them again.
    for (int i = n; i < group->numChildren(); ++i) group->GetChildAt(i)->SetVisible(false);
}

void GameScene::UpdateTargetGroup(const std::any& args) {
    // The argument is the position of the target in the group, not its tile kind. The pointer form
    // of any_cast gives nullptr for another type instead of throwing.
    const int* index = std::any_cast<int>(&args);
    if (!index || *index < 0 || !view || !view->TargetGroup || *index >= view->TargetGroup->numChildren()) return;
    auto* item = view->TargetGroup->GetChildAt(*index)->As<ui::vw_TargetItemComponent>();
    if (!item || !item->Count) return;
    // The label is the only place in this class where the remaining number is kept, so it is read
    // back from the text, lowered and written again.
    int count = 0;
    try {
        // stoi throws both for text that does not start with a number and for one too large for an
        // int; either is taken as 0.
        count = std::stoi(item->Count->text());
    } catch (const std::exception&) {
        count = 0;
    }
    count -= 1;
    // A label of 1 falls to 0 here and turns the target to its finished page.
    if (item->state) item->state->SetSelectedIndex(count < 1 ? 1 : 0);
    item->Count->SetText(std::to_string(count));
}

// Flies a pooled icon from the given start to its target display. The icon is a child of the
// window, not of the group, so that it can cross the whole view.
void GameScene::FlyIcon(const std::any& args) {
    std::shared_ptr<FlyIconData> data = RecordArg<FlyIconData>(args);
    if (!data || !view || !view->TargetGroup || !itemPool) return;
    std::shared_ptr<ui::vw_Item> icon = itemPool->Get();
    if (!icon) return;
    const auto& icons = GameMediator::Instance()->ItemArray();
    // A pooled icon may still carry the picture of its last flight, so a kind within the list sets
    // it anew.
    if (icon->Icon && data->Type >= 0 && data->Type < static_cast<int>(icons.size()))
        icon->Icon->SetURL(icons[static_cast<std::size_t>(data->Type)]);
    view->AddChild(icon.get());
    icon->SetXY(data->StartPos);
    // Set on each flight, because the previous one left the icon at a scale of 0.8.
    icon->SetScale(0.3f, 0.3f);
    // A negative index or one beyond the displays gives no target, and the icon then flies to the
    // group's own position.
    gui::GObject* target = data->Index >= 0 && data->Index < view->TargetGroup->numChildren()
                               ? view->TargetGroup->GetChildAt(data->Index)
                               : nullptr;
    // A display's position is relative to the group, so the group's own position is added: a
    // display at (68, 50) in a group at (100, 40) is reached at (168, 90).
    const gui::Vector2 to = target ? gui::Vector2{target->x() + view->TargetGroup->x(), target->y() + view->TargetGroup->y()}
                                   : gui::Vector2{view->TargetGroup->x(), view->TargetGroup->y()};
    lang::Weak<GameScene> alive(this);
    // The icon grows until 0.267 s and then shrinks for 0.493 s; together that is 0.76 s, so the
    // scaling ends with the movement. The three durations have to be changed together. The tweens
    // get a raw pointer, and the completion's shared pointer keeps the icon alive for them.
    tween::Sequence::Create()
        .Insert(0, tween::Move(icon.get(), to, 0.76f))
        .Insert(0, tween::Scale(icon.get(), {1.35f, 1.35f}, 0.267f))
        .Insert(0.267f, tween::Scale(icon.get(), {0.8f, 0.8f}, 0.493f))
        .OnComplete(lang::Action([this, alive, icon, data, index = data->Index] {
            if (!alive.Get()) return;
            // The icon goes back to the pool before the data's callback runs, so a new flight
            // started from that callback can already use it.
            itemPool->Recycle(icon);
            // Checked again, as the view and the group are looked up anew at landing and the index
            // may be one that had no display at the start.
            if (view && view->TargetGroup && index >= 0 && index < view->TargetGroup->numChildren()) {
                auto* item = view->TargetGroup->GetChildAt(index)->As<ui::vw_TargetItemComponent>();
                if (item && item->t0) item->t0->Play();
            }
            data->Callback.Invoke();
        }));
}

// ---- prop buttons

void GameScene::RefreshPropState(const std::any& args) {
    // Sets the buttons from what the mediator holds now, whatever the argument is. The argument
    // only adds an animation: an int names the prop to fly.
    if (!view) return;
    GameMediator* mediator = GameMediator::Instance();
    if (view->BtnPropMove && view->BtnPropMove->state)
        view->BtnPropMove->state->SetSelectedIndex(mediator->ExistProp(0) ? 1 : 0);
    if (view->BtnPropClear && view->BtnPropClear->state)
        view->BtnPropClear->state->SetSelectedIndex(mediator->ExistProp(1) ? 1 : 0);
    if (const int* type = std::any_cast<int>(&args)) PlayFlyPropAni(*type);
}

void GameScene::OnPropMoveClick() { OnPropClick(0); }
void GameScene::OnPropClearClick() { OnPropClick(1); }
void GameScene::OnClickBtnRefresh() { OnPropClick(2); }

// A held prop is used at once. Otherwise the level's limit decides between a notice and the window
// that offers the prop, so the offer never appears once CanAddProp says no.
void GameScene::OnPropClick(int type) {
    GameMediator* mediator = GameMediator::Instance();
    if (mediator->ExistProp(type)) {
        mediator->UserProp(type);
        return;
    }
    if (!mediator->CanAddProp(type)) {
        NoticeMgr::Instance()->Show("本局可获得的道具数量已达上限", 2.5f, 30);
        return;
    }
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinGameProp>(std::make_shared<ShowGamePropData>(ShowGamePropData{type}));
}

void GameScene::PlayFlyPropAni(int type) {
    if (!view || !view->Prop) return;
    // An earlier flight has to end before the position is set, or its tween would go on pulling
    // the prop away from the middle.
    tween::Kill(view->Prop);
    // Positions count from the top left corner, hence half the prop's size is taken off: a prop
    // 150 wide in a view 750 wide starts at x = 300.
    view->Prop->SetXY(view->width() / 2 - view->Prop->width() / 2, view->height() / 2 - view->Prop->height() / 2);
    if (view->Prop->c1) view->Prop->c1->SetSelectedIndex(type);
    if (view->g_propFly) view->g_propFly->SetVisible(true);
    if (view->propFlyMask) view->propFlyMask->SetVisible(true);
    gui::Vector2 to{0, 0};
    if (type == 0 && view->BtnPropMove)
        to = {view->BtnPropMove->x(), view->BtnPropMove->y()};
    else if (type == 1 && view->BtnPropClear)
        to = {view->BtnPropClear->x(), view->BtnPropClear->y()};
    else if (type != 2 && view->BtnPropMove)
        to = {view->BtnPropMove->x() - view->Prop->width() / 2, view->BtnPropMove->y() - view->Prop->height() / 2};
    gui::GLoader3D* shine = view->effect_propLight ? view->effect_propLight->effectContent : nullptr;
    if (shine) {
        if (UIRigContainer* rig = RigUtil::CreateRig(shine, "Rig/Common", "fx_shine1/fx_shine1")) {
            // The clips are started once the rig reports that it is initialized: one pass of
            // "appear", then "idle" in a loop until the timer removes the rig.
            rig->onInitializeCompleted = [](UIRigContainer* loaded) {
                loaded->PlayRig("appear", false);
                loaded->AddRig("idle", true);
            };
        }
    }
    // A second prop during the shine restarts the wait. Without this stop the older timer would
    // take down the new shine and send the prop to the older target.
    if (propFlyTimer != 0) fw::TimeManager::Stop(propFlyTimer);
    lang::Weak<GameScene> alive(this);
    propFlyTimer = fw::TimeManager::StartDelay(kPropShineSeconds, lang::Action([this, alive, shine, to, type] {
        if (!alive.Get() || !view) return;
        // Cleared first, so that the next call does not try to stop a timer that has already run.
        propFlyTimer = 0;
        if (shine) RigUtil::DestroyRig(shine);
        // The mask covers the shine only; the flight that follows runs without it, and the prop's
        // group is hidden on arrival.
        if (view->propFlyMask) view->propFlyMask->SetVisible(false);
        tween::Move(view->Prop, to, 0.5f).OnComplete(lang::Action([this, alive, type] {
            // The movement adds another half second after the timer, so the scene and the view are
            // tested a second time.
            if (!alive.Get() || !view) return;
            if (view->g_propFly) view->g_propFly->SetVisible(false);
            // Each of the props 0 to 2 has its own landing animation; any other number lands
            // without one.
            gui::Transition* landed = type == 0 ? view->prop1 : type == 1 ? view->prop2 : type == 2 ? view->prop3 : nullptr;
            if (landed) landed->Play();
        }));
    }));
}

// ---- other buttons

void GameScene::OnClickMainCash() {
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinCashMain>();
}

void GameScene::OnClickHeadComp() {
    auto remote = GameMgr::Instance()->RemoteData();
    // A bound account goes to the settings; without a binding, or without an account record, the
    // click starts the binding instead.
    if (remote && remote->IsBind) {
        if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinSetting>();
    } else {
        CashMediator::Instance()->DrawCashFilterBindWX(nullptr);
    }
}

void GameScene::OnClickGM() { GameMediator::Instance()->QuickPass(); }

void GameScene::OnUnlockClick() {
    // The slot bought for this level is not offered again.
    auto remote = GameMgr::Instance()->RemoteData();
    if (remote && remote->ExtraGridState == 1) return;
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinUnlockExtraGrid>();
}

void GameScene::OnTaskClick() {
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinTask>();
}

void GameScene::OnSignClick() {
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinSignIn>();
}

void GameScene::OnClickRestart() {
    GameMediator::Instance()->ResetGame();
    ADManager::ShowInterstitial(nullptr);
}

// ---- task red point

void GameScene::OnHeartData(std::shared_ptr<HeartBeatReceiveData> data) {
    // This and RefreshState set the same red point, so the message that came last decides what it
    // shows.
    if (!data || !view || !view->ButtonTask || !view->ButtonTask->redPointState) return;
    view->ButtonTask->redPointState->SetSelectedIndex(data->taskRedPoint ? 1 : 0);
}

void GameScene::RefreshState(std::shared_ptr<TaskRewardStateReceiveData> data) {
    if (!data || data->error != 0 || !view || !view->ButtonTask || !view->ButtonTask->redPointState) return;
    bool ready = false;
    // One day with either state at 1 is enough, and later days cannot clear the result: a first
    // day with states 1 and 0 followed by one with 0 and 0 still gives true. An empty list gives
    // false.
    for (const auto& [day, state] : data->rewardState) ready = ready || state.ClearState == 1 || state.PassState == 1;
    view->ButtonTask->redPointState->SetSelectedIndex(ready ? 1 : 0);
}

// ---- interaction red packet

void GameScene::loadInterAd() {
    if (!view || !view->ButtonDiamond) return;
    // A visible button means an offer not yet taken. Loading resumes once OnButtonDiamond has
    // hidden it.
    if (view->ButtonDiamond->visible()) return;
    // Nobody sees the button while the window is hidden: no load, no request.
    if (!IsOpen()) return;
    // Without a configuration this try ends, and the next tick of the loop looks again.
    std::shared_ptr<const nlohmann::ordered_json> config = PL::PLConfig()->ConfigJObject();
    if (!config) return;
    // The code is read from the configuration only while the shared field is empty; afterwards the
    // stored one is used, also by OnButtonDiamond when it shows the ad.
    if (InterstitialAdPositionID::GameSceneBtn.empty() && config->is_object() && config->contains(kInterAdKey)) {
        const auto& value = (*config)[kInterAdKey];
        // A string is taken without its quotes. Any other value becomes its JSON text, so the
        // number 1024 gives "1024", where get<std::string> would throw.
        InterstitialAdPositionID::GameSceneBtn = value.is_string() ? value.get<std::string>() : value.dump();
    }
    if (InterstitialAdPositionID::GameSceneBtn.empty()) return;
    auto info = std::make_shared<InterstitialAdInfo>();
    info->Code = InterstitialAdPositionID::GameSceneBtn;
    lang::Weak<GameScene> alive(this);
    info->LoadFail = [this, alive] {
        if (alive.Get() && view && view->ButtonDiamond) view->ButtonDiamond->SetVisible(false);
    };
    // A loaded ad does not show the button yet; OnInterAdLoaded first asks whether there is a
    // reward to go with it.
    info->LoadSuccess = [this, alive] {
        if (alive.Get()) OnInterAdLoaded();
    };
    PL::PlatformBridge()->LoadInterstitialAd(info);
}

void GameScene::OnInterAdLoaded() {
    lang::Weak<GameScene> alive(this);
    RedBagMgr::Instance()->RequestInterBtnHome(
        RedBagMgr::InterBtnCallback([this, alive](bool ok, std::shared_ptr<InterBtnHomeReceiveData> offer) {
            if (!alive.Get() || !view || !view->ButtonDiamond) return;
            // Both halves are needed: the ad is loaded at this point, and the offer must hold a
            // positive wxCoin. Otherwise the button stays hidden and the loop makes another try.
            if (ok && offer && offer->wxCoin > 0) view->ButtonDiamond->SetVisible(true);
        }));
}

void GameScene::OnButtonDiamond() {
    if (!view) return;
    // Hidden before anything else, so that one offer takes one click and the loop may load the
    // next ad.
    if (view->ButtonDiamond) view->ButtonDiamond->SetVisible(false);
    // Reads the offer back from the data manager and not from the callback that showed the button,
    // so the amounts are those of the reply observed now.
    std::shared_ptr<InterBtnHomeReceiveData> offer =
        dataManager ? dataManager->GetObserverData<InterBtnHomeReceiveData>(MessageType::InterBtnRewardHome) : nullptr;
    // The reward window depends on the offer, the ad does not: without a positive amount the
    // window is left out and the ad is still asked for.
    if (offer && offer->wxCoin > 0) {
        if (auto* ui = fw::App::Module<fw::IUIManager>())
            ui->Show<WinInterActionRed>(WinInterActionRedData{offer->redCoin, offer->wxCoin});
    }
    auto info = std::make_shared<InterstitialAdInfo>();
    // The same code as in loadInterAd, so the ad asked for here is the placement loaded there.
    info->Code = InterstitialAdPositionID::GameSceneBtn;
    info->ForceShow = true;
    PL::PlatformBridge()->ShowInterstitialAd(info);
}

}  // namespace game
