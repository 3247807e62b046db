#include "gameplay/GameMediator.h"

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "gameplay/ShowGameSceneData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/INetManagerExtension.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"

namespace game {

namespace {

// The in-game window comes with the GameScene package's own window class; until then the level is
// taken and only the showing is left out.
void ShowGameScene(const ShowGameSceneData& data) {
    fw::LogUtil::LogWaring("GameMediator::StartRequestGame->GameScene窗口未接入,跳过显示 level " +
                           std::to_string(data.Level));
}

}  // namespace

void GameMediator::RequestLevelInfo(LevelInfoCallback callback) {
    INetManagerExtension::Request<LevelInfoNetReceiveData>(
        fw::App::Module<fw::INetManager>(), MessageType::LevelInfo, nullptr, std::move(callback));
}

void GameMediator::StartRequestGame(StartGameCompleted onStartGameCompleted) {
    RequestLevelInfo(
        LevelInfoCallback([onStartGameCompleted](bool ok, std::shared_ptr<LevelInfoNetReceiveData> reply) {
            if (!ok || !reply) {
                onStartGameCompleted.Invoke(false);
                return;
            }
            GameMgr::Instance()->RemoteData()->SetLevel(reply->level);
            ShowGameScene(ShowGameSceneData{reply->level, reply->levelCount});
            onStartGameCompleted.Invoke(true);
        }));
}

}  // namespace game
