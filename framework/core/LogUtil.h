#pragma once
// The one door to the log. Text goes out unchanged: no prefix, tag or time stamp.
#include <string_view>

namespace engine {
class GameObject;
}

namespace fw {

class LogUtil {
public:
    static void Log(std::string_view message);
    static void Log(std::string_view message, const engine::GameObject* context);
    static void LogWaring(std::string_view message);
    static void LogWaring(std::string_view message, const engine::GameObject* context);
    static void LogError(std::string_view message);
    static void LogError(std::string_view message, const engine::GameObject* context);
    static void Assert(bool, std::string_view) {}
    static void Assert(bool, std::string_view, const engine::GameObject*) {}
};

}  // namespace fw
