/*
 * Holds one process-wide atomic editor flag, so any thread may read or set it.
 */
#include "platform/engine/Application.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> editorMode{false};
}  // namespace

bool Application::isEditor() { return editorMode.load(); }

void Application::SetEditor(bool editor) { editorMode.store(editor); }

}  // namespace engine
