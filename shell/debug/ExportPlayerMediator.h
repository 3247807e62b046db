#pragma once
// An on/off switch from the remote configuration ("downloadUrl": {"open": 1}). Nothing in the game
// asks it, and it opens nothing.
#include "framework/singleton/Singleton.h"

namespace game {

class ExportPlayerMediator : public fw::Singleton<ExportPlayerMediator> {
public:
    // True only when the configuration has "downloadUrl" as an object whose "open" is the integer 1.
    bool IsOpenExportPlayer() const;

protected:
    void OnInit() override {}

private:
    friend class fw::SingletonCreator;
    ExportPlayerMediator() = default;
};

}  // namespace game
