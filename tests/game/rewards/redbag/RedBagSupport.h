#pragma once
// The red-packet windows' world: the lobby services with the game's packages, reward slots that the
// scripted host plays on request, and the toasts the windows show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/PLRule.h"
#include "shell/notice/NoticeData.h"
#include "shell/ui/windows/RecordArg.h"
#include "tests/game/shell/LobbyTestSupport.h"

namespace redbagtest {

constexpr const char* kSlots = R"({"rewardads":[{"code":"rv-0","ecpm":10},{"code":"rv-1","ecpm":5}]})";

class RedBagFixture : public lobbytest::LobbyUiFixture {
protected:
    explicit RedBagFixture(const std::string& config = kSlots) {
        Configure(config);
        dynamic_cast<game::PLRule*>(game::PL::Rule())->init();
        fw::App::Module<fw::IEventManager>()->Subscribe(
            fw::NoticeShow, fw::EventDelegate1([this](const std::any& args) {
                if (auto notice = game::RecordArg<game::ShowNoticeData>(args))
                    toasts.push_back(notice->Message);
            }));
    }

    // The host's words about the rewarded video of slot code.
    void HostSays(const std::string& code, const std::string& word) {
        host.Send("pl_jsbridge_showrewardvideoback_" + code + "(" + word + ")");
        world.Step(2);
    }
    // The video of slot code plays to its end and closes.
    void VideoPlays(const std::string& code) {
        HostSays(code, "start");
        HostSays(code, "reward");
        HostSays(code, "close");
        world.Step(2);
    }

    // The body of the latest request to path, or null.
    lang::json::Json LastBody(const std::string& path) const {
        for (auto it = net->sent.rbegin(); it != net->sent.rend(); ++it)
            if (it->path == path) return it->body;
        return nullptr;
    }

    std::vector<std::string> toasts;
};

}  // namespace redbagtest
