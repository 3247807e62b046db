#pragma once
// The toasts (event 1001) shown while alive, on the app's own event module: unlike the SDK tests'
// recorder it sets nothing up, so it can be made after windows have opened.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "shell/notice/NoticeData.h"

namespace rewardstest {

class ToastLog {
public:
    ToastLog() : bus_(fw::App::Module<fw::IEventManager>()) {
        handler_ = [this](const std::any&, const std::any& args) {
            if (auto* notice = std::any_cast<std::shared_ptr<game::ShowNoticeData>>(&args); notice && *notice)
                shown.push_back(**notice);
        };
        if (bus_) bus_->Subscribe(fw::NoticeShow, handler_);
    }
    ~ToastLog() {
        if (bus_) bus_->Unsubscribe(fw::NoticeShow, handler_);
    }
    ToastLog(const ToastLog&) = delete;
    ToastLog& operator=(const ToastLog&) = delete;

    std::vector<game::ShowNoticeData> shown;

private:
    fw::IEventManager* bus_;
    fw::EventDelegate2 handler_;
};

}  // namespace rewardstest
