#pragma once
// What the player sees when the game server can no longer be talked to: a host toast and a message
// box whose closing ends the app through the host.
#include <functional>
#include <string>

namespace game {

class NetFatalTip {
public:
    static constexpr const char* DisconnectText = "已经和服务器断开连接,请重启游戏后继续游戏";
    static constexpr const char* UpdateText = "为了您更好的体验,游戏版本已更新,请重启游戏后继续游戏";

    // Shows the message box with the text and runs closeAction when the player closes it. The window
    // system installs it; until then the text is logged and the app exits through the host at once.
    using ShowTipHook = std::function<void(const std::string& tips, std::function<void()> closeAction)>;
    static inline ShowTipHook ShowTip;

    // The host toast, then the message box with the exit as its close action.
    static void Show(const std::string& text);
    // Ends the app through the host.
    static void ExitGame();
};

}  // namespace game
