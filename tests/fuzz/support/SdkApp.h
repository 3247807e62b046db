#pragma once
// The SDK on a scripted phone, as the fuzz targets of host messages need it: the event bus, the
// game's side of the SDK and the reply listener, made once per process and kept. The phone records
// the calls and answers nothing by itself; a target sends the host's messages.
#include <string>

#include "platform/android/ScriptedHost.h"

namespace fuzz {

class SdkApp {
public:
    static SdkApp& Get();

    android::ScriptedHost host{"NativeListenerSingleton", "OnNativeListener"};

    // One host message, delivered at the next frame; then the queued events are handed out.
    void HostSends(const std::string& text);

private:
    SdkApp();
};

}  // namespace fuzz
