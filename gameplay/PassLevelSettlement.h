#pragma once
// The level settlement: what follows a won or a lost level. A won level tells the server
// ("idiom/passLevel"); the reply lists the windows to show, which the chain of GameOverChain.h shows
// one at a time through the popup queue. A lost level shows the game-over window.
//
// A pass request that fails is not a lost level: the settlement asks the server for its level and
// either sends the pass again or, when the server has taken the pass already, goes on to the next
// level, so client and server never end up on different levels.
#include <memory>

namespace game {

class IGameOverChain;
struct PassLevelNetReceiveData;

class IPassLevelSettlement {
public:
    virtual ~IPassLevelSettlement() = default;
    virtual void OnPassLevelSuccess() = 0;
    virtual void OnPassLevelFailed() = 0;
};

class PassLevelSettlement : public IPassLevelSettlement {
public:
    // A pass request is sent at most once in this span.
    static constexpr float kRequestGuardSeconds = 1.0f;
    // After a failed pass request, the wait before the server's level is asked.
    static constexpr float kRetrySeconds = 2.0f;

    PassLevelSettlement();
    ~PassLevelSettlement();

    void OnPassLevelSuccess() override;
    void OnPassLevelFailed() override;
    // The pass request's answer: a good reply starts the chain; a failed one is retried.
    void OnPassLevelReceive(bool success, std::shared_ptr<PassLevelNetReceiveData> reply);

    // A failed pass waiting for its retry, or the retry's level request in flight.
    bool Retrying() const { return retrying; }

private:
    void SendPass();
    void ScheduleRetry();
    void CheckServerLevel();

    std::unique_ptr<IGameOverChain> firstChain;
    bool request = false;
    bool retrying = false;
    int retryTimer = 0;  // 0: none
    // The account's level when the pass was asked for: the level that was won.
    int passedLevel = 0;
};

}  // namespace game
