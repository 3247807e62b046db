#pragma once
// Small debug components that developers place in scenes of their own to try one service alone. The
// game never creates them; they live in a library of their own, which the game does not link. Each
// makes its own instance of the service it tries instead of using the registered module.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/asset/AssetManager.h"
#include "framework/data/BaseDataManager.h"
#include "framework/pool/EngineObjectPool.h"
#include "lang/Record.h"
#include "platform/engine/GameObject.h"
#include "shell/net/HttpNetManager.h"
#include "shell/ui/BasePaneWindow.h"

namespace game {

// Loads the text of the settings defaults through an asset module of its own.
class AssetManagerTest : public engine::Component {
protected:
    void Start() override;
    void Update() override {}

private:
    engine::Routine Run();
    std::unique_ptr<fw::AssetManager> assets_;
};

// Times a scan of the program's types and reads the observed value "test" as a MsgFruit.
class DataTest : public engine::Component {
public:
    struct MsgFruit {
        int type = 1;
        int apple = 2;
    };
    // The types this program lists for the scan, in declaration order.
    static const std::vector<std::string_view>& ProgramTypes();

protected:
    void Start() override;
    // Its data module goes with the scene, and unhooks itself from the app's pause first.
    void OnDestroy() override;

private:
    std::unique_ptr<fw::DataManager> data_;
};

// Starts a game-server client of its own and builds a login record that it never sends.
class NetTest : public engine::Component {
public:
    struct loginNetData {
        std::string unionId;
        std::string nickName;
        std::string avatarUrl;
        std::string plDeviceId;
        std::string plUserId;
    };
    std::unique_ptr<HttpNetManager> netManager;
    // The record of the last Send; nothing goes out.
    loginNetData lastBuilt;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Send();
};

// A window of a lobby package that the game's packages do not hold: it cannot be shown with them.
class PaneTestWindow : public BasePaneWindow {
public:
    std::string UIName() const override { return "LobbyScene"; }
    std::string PackageName() const override { return "Lobby"; }

protected:
    void OnInitialize() override {}
};

}  // namespace game

namespace GameEditor::BlockEditor {

// A block of the block editor; its pool copies the built-in template "EditorBlock".
class EditorBlock : public engine::Component {
public:
    // Run by the editor when the component is added or reset.
    void Reset() {}
};

}  // namespace GameEditor::BlockEditor

template <>
struct fw::EngineObjectPoolAsset<GameEditor::BlockEditor::EditorBlock> {
    static EngineObjectPoolAssetAttribute Get() { return {false, "", "EditorBlock"}; }
};
