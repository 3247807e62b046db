#pragma once
// The window chain after a pass: two links, the in-chain over the pass reply's gameWinList and then
// the out-chain over its overWinList. Each shows one kind at a time through the popup queue and
// takes it off the front of the list, reading the lists of the observed "idiom/passLevel" reply, so
// a newer pass reply takes over a running chain.
//
// Only the pass window (kind 501) asks for the next level when it closes; a chain whose lists held no
// 501 asks for it itself once the lists are spent, so the player never stays on an emptied board.
#include <memory>
#include <string>
#include <vector>

#include "lang/Delegate.h"
#include "shell/net/ReplyRecords.h"

namespace game {

struct PassLevelNetReceiveData;

struct GameOverChainData {
    std::shared_ptr<PassLevelNetReceiveData> Data;
    // The account's level once the reply has been applied; carried along.
    int Level = 0;
    // Shared by the links of one run: the pass window was shown, and its close asks for the next level.
    std::shared_ptr<bool> PassWindowShown;
};

class IGameOverChain {
public:
    virtual ~IGameOverChain() = default;
    virtual void Next() = 0;
    virtual void Execute(GameOverChainData context) = 0;
};

class AbstractGameOverChain : public IGameOverChain {
public:
    // Executes the next link with this link's context; nothing for the last link.
    void Next() override;
    void Execute(GameOverChainData context) override { this->context = std::move(context); }

    // Shows one window kind. `action` is not used.
    void showWinByType(EWinType winType, lang::Action action);

    // "没有该窗口: " and the kind's name, or its number for a value outside the kinds.
    static std::string FallbackTip(EWinType winType);
    // The kind's name; empty for a value outside the kinds.
    static std::string WinTypeName(EWinType winType);

protected:
    virtual IGameOverChain* nextChain() const = 0;
    // The observed pass reply, or nullptr.
    static std::shared_ptr<PassLevelNetReceiveData> Observed();
    // Takes the first kind off the list and shows it; false for an empty list.
    bool showFront(std::vector<EWinType>& list);
    // The end of the lists: the next level, unless the pass window asks for it.
    void EndChain();

    GameOverChainData context;
};

class GameOverOutChain : public AbstractGameOverChain {
public:
    static constexpr float kStartSeconds = 0.5f;

    void Execute(GameOverChainData context) override;
    void showOverGameWinQuene();

protected:
    IGameOverChain* nextChain() const override { return nullptr; }
};

class GameOverInChain : public AbstractGameOverChain {
public:
    GameOverInChain();

    void Execute(GameOverChainData context) override;
    void showInGameWinQuene();

protected:
    IGameOverChain* nextChain() const override { return next.get(); }

private:
    std::unique_ptr<GameOverOutChain> next;
};

}  // namespace game
