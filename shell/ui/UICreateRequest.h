#pragma once
// The wait object of the asynchronous window lookup: a routine that yields it resumes at the first
// frame at which the window (or none) has been set.
#include "framework/ui/IUIWindow.h"

namespace game {

template <class T = fw::IUIWindow>
class UICreateRequest {
public:
    T* Asset() const { return asset; }
    // Stores the window, none included, and ends the wait.
    void SetAsset(T* value) {
        asset = value;
        done = true;
    }
    bool keepWaiting() const { return !done; }

private:
    T* asset = nullptr;
    bool done = false;
};

}  // namespace game
