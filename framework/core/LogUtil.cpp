/*
 * Hands each message to the engine's debug log as plain, warning or error; the overloads that take
 * a game object ignore the pointer, so it adds nothing to the line and may be null.
 */
#include "framework/core/LogUtil.h"

#include "platform/engine/Debug.h"

namespace fw {

void LogUtil::Log(std::string_view message) { engine::Debug::Log(message); }
void LogUtil::Log(std::string_view message, const engine::GameObject*) { engine::Debug::Log(message); }
void LogUtil::LogWaring(std::string_view message) { engine::Debug::LogWarning(message); }
void LogUtil::LogWaring(std::string_view message, const engine::GameObject*) {
    engine::Debug::LogWarning(message);
}
void LogUtil::LogError(std::string_view message) { engine::Debug::LogError(message); }
void LogUtil::LogError(std::string_view message, const engine::GameObject*) { engine::Debug::LogError(message); }

}  // namespace fw
