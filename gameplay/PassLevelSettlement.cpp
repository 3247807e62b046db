/*
 * Turns a won level into a pass request and the reply into a chain of follow-up windows, while a
 * lost level is only reported and shown. OnPassLevelSuccess sends the request and
 * OnPassLevelReceive takes the answer, either running the chain or entering a loop that waits,
 * asks for the server's level, then resends or moves on. The callbacks share the retrying flag and
 * the timer id, and passedLevel must be set before the first send because the loop compares
 * against it.
 */
#include "gameplay/PassLevelSettlement.h"

#include <string>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/timer/TimeManager.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameOverChain.h"
#include "gameplay/GameScene.h"
#include "gameplay/WinGameOverFail.h"
#include "lang/Format.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/PassLevelReceiveData.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"

namespace game {

namespace {

using Report = ReportDefine2::CORE_EVENTS_CY;

// Gives 0 while there is no remote data, so callers need no null check.
int AccountLevel() {
    auto remote = GameMgr::Instance()->RemoteData();
    return remote ? remote->level : 0;
}

}  // namespace

PassLevelSettlement::PassLevelSettlement() : firstChain(std::make_unique<GameOverInChain>()) {}

PassLevelSettlement::~PassLevelSettlement() = default;

void PassLevelSettlement::OnPassLevelSuccess() {
    fw::LogUtil::Log("OnPassLevelSuccess");
    if (request) return;
    // Set before anything is sent, so a second call inside the guard span returns at once; the
    // timer clears it, not the reply.
    request = true;
    fw::TimeManager::StartDelay(kRequestGuardSeconds, lang::Action([this] { request = false; }));
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Lock<GameScene>(true);
    // A retry still waiting gives way to this request.
    if (retryTimer != 0) {
        fw::TimeManager::Stop(retryTimer);
        retryTimer = 0;
    }
    // Clearing this also makes a level reply still in flight drop itself in CheckServerLevel.
    retrying = false;
    passedLevel = AccountLevel();
    SendPass();
}

void PassLevelSettlement::SendPass() {
    GameMediator::Instance()->RequestPassLevel(
        GameMediator::PassLevelCallback(this, &PassLevelSettlement::OnPassLevelReceive));
}

void PassLevelSettlement::OnPassLevelReceive(bool success, std::shared_ptr<PassLevelNetReceiveData> reply) {
    if (!success || !reply) {
        // The level was won: a failed request is asked again, never shown as a lost level.
        ScheduleRetry();
        return;
    }
    retrying = false;
    firstChain->Execute(GameOverChainData{std::move(reply), AccountLevel(), nullptr});
}

void PassLevelSettlement::ScheduleRetry() {
    retrying = true;
    fw::LogUtil::LogWaring(lang::Format("PassLevelSettlement::OnPassLevelReceive->过关请求失败,{0}秒后重试 level {1}",
                                        kRetrySeconds, passedLevel));
    if (retryTimer != 0) fw::TimeManager::Stop(retryTimer);
    retryTimer = fw::TimeManager::StartDelay(kRetrySeconds, lang::Action([this] {
                                                 // The timer has fired, so its id is forgotten first;
                                                 // otherwise a later ScheduleRetry would try to stop
                                                 // a finished timer.
                                                 retryTimer = 0;
                                                 CheckServerLevel();
                                             }));
}

void PassLevelSettlement::CheckServerLevel() {
    // The failed request may have reached the server (a time-out after it took the pass): its level
    // tells whether to send the pass again.
    GameMediator::Instance()->RequestLevelInfo(GameMediator::LevelInfoCallback(
        [this](bool ok, std::shared_ptr<LevelInfoNetReceiveData> info) {
            if (!retrying) return;  // a newer pass request took over meanwhile
            if (!ok || !info) {
                ScheduleRetry();
                return;
            }
            // With passedLevel 7, a server level of 8 means the pass was recorded and the next
            // level is requested; a level of 7 falls through to SendPass.
            if (info->level > passedLevel) {
                retrying = false;
                fw::LogUtil::LogWaring(lang::Format(
                    "PassLevelSettlement::OnPassLevelReceive->服务器已记录过关,进入下一关 level {0}", info->level));
                GameMediator::Instance()->StartRequestGame(nullptr);
                return;
            }
            SendPass();
        }));
}

void PassLevelSettlement::OnPassLevelFailed() {
    ReportUtil2::Report(Report::EventName, Report::activity_ststus, std::string("失败"));
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Show<WinGameOverFail>(std::any(), -1, fw::UILayer::Normal);
}

}  // namespace game
