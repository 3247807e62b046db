/*
 * Answers the SDK's questions about the account and sends its ad impressions to the game server. A
 * report is copied field by field into a request record and goes out scrambled through the net
 * module. That needs the payload key, so CanReport tests for one, and ReportAdInfo leaves the test
 * to its caller. The server's answer returns through the reply delegate, and only when the report
 * was accepted.
 */
#include "shell/net/GamePLSide.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/IDataManager.h"
#include "framework/net/INetManager.h"
#include "sdk/bridge/PLRecords.h"
#include "sdk/facade/PL.h"
#include "shell/data/DataKeys.h"
#include "shell/data/GameRemoteData.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"

namespace game {

void GamePLSide::Install() { PL::SetGame(std::make_unique<GamePLSide>()); }

// The mirror is runtime data of the data module; before the login made it, the count is 0.
int GamePLSide::VideoCount() {
    auto* data = fw::App::Module<fw::IDataManager>();
    if (!data) return 0;
    try {
        std::shared_ptr<GameRemoteData> mirror =
            data->GetRuntimeData<GameRemoteData>(RuntimeDataKey::RemoteData, false);
        return mirror ? mirror->VideoCount : 0;
    } catch (const std::exception& e) {
        fw::LogUtil::LogError(e.what());
        return 0;
    }
}

// SecretKey gives an empty text both before a login and after a failed decryption, so either case
// reads as not ready.
bool GamePLSide::CanReport() { return !HttpNetSetting::SecretKey().empty(); }

void GamePLSide::ReportAdInfo(const AdPlayInfo& info, bool isPreLoad, ReplyDelegate reply) {
    auto* net = fw::App::Module<fw::INetManager>();
    if (!net) {
        fw::LogUtil::LogError("PLRule::ReportAdInfo->没有网络模块");
        return;
    }
    RequestGameAdInfoData request;
    request.sourceId = info.sourceId;
    request.ecpm = info.ecpm;
    request.stgId = info.stgId;
    request.adSourceType = info.adSourceType;
    request.adPositionType = info.adPositionType;
    request.sessionId = info.sessionId;
    request.adCodeId = info.adCodeId;
    request.adAppPackageName = info.adAppPackageName;
    request.isRewardVerify = info.isRewardVerify;
    request.isSameResource = info.isSameResource;
    request.isClick = info.isClick;
    request.isPreLoad = isPreLoad;
    net->SendObjectReceiveAsync<GameAdInfoNetReceiveData>(
        MessageType::ReportAdInfo, request,
        lang::Delegate<void(fw::NetResult<GameAdInfoNetReceiveData>)>(
            [reply](fw::NetResult<GameAdInfoNetReceiveData> result) {
                // Any other outcome ends here without a call to the delegate, so the SDK must not
                // wait for an answer. A reply with error -2, for example, arrives as status 204
                // and is dropped.
                if (result.Status != 200 || !result.Data || result.Data->error != 0) return;
                reply.Invoke(AdInfoReply{result.Data->PlayerValue, result.Data->todayVideoCount,
                                         result.Data->roi});
            }),
        true);
}

}  // namespace game
