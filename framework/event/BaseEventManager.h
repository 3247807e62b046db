#pragma once
// The event module. Dispatch queues; Update drains the queue until it is empty, events queued by
// the handlers included, so what is queued before this module's turn in a frame arrives that frame.
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/core/IGameModule.h"
#include "framework/event/EventData.h"
#include "framework/event/IEventManager.h"

namespace fw {

class IObjectPoolManager;

class BaseEventManager : public IEventManager, public IGameModule {
public:
    int Priority() const override { return 5; }
    void Initialize() override;
    void Update(float deltaTime) final;
    void Terminate() override;

    void Once(int key, EventDelegate2 action) final;
    void Once(int key, EventDelegate1 action) final;
    void Once(int key, EventDelegate action) final;
    void Subscribe(int key, EventDelegate2 action) final;
    void Subscribe(int key, EventDelegate1 action) final;
    void Subscribe(int key, EventDelegate action) final;
    void Unsubscribe(int key, EventDelegate2 action) final;
    void Unsubscribe(int key, EventDelegate1 action) final;
    void Unsubscribe(int key, EventDelegate action) final;
    void Dispatch(int key) final;
    void Dispatch(int key, std::any args) final;
    void Dispatch(int key, std::any sender, std::any args) final;
    void DispatchNow(int key) final;
    void DispatchNow(int key, std::any args) final;
    void DispatchNow(int key, std::any sender, std::any args) final;
    void Clear() final;

private:
    // Each key's handlers are replaced as a whole on change, so a delivery walks the list as it
    // stood when its step began.
    template <class D>
    using HandlerMap = std::unordered_map<int, std::shared_ptr<const std::vector<D>>>;

    void Deliver(int key, const std::any& sender, const std::any& args);

    HandlerMap<EventDelegate2> delegate2Dic_;
    HandlerMap<EventDelegate1> delegate1Dic_;
    HandlerMap<EventDelegate> delegateDic_;
    HandlerMap<EventDelegate2> onceDelegate2Dic_;
    HandlerMap<EventDelegate1> onceDelegate1Dic_;
    HandlerMap<EventDelegate> onceDelegateDic_;
    std::deque<std::shared_ptr<EventData>> eventQueue_;
    IObjectPoolManager* objectPoolManager_ = nullptr;
    bool initialized_ = false;
};

}  // namespace fw
