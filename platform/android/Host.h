#pragma once
// The phone's host application as the game sees it: static methods of named Java classes, called
// with text arguments, answering later with messages to named engine objects. Whatever stands in for
// the host (a scripted test host, the simulated phone) derives from Host and is installed with SetHost.
#include <optional>
#include <string>
#include <vector>

namespace android {

// What the caller expects back from a static call.
enum class CallKind { Void, String, Bool };

// One static call as the host received it.
struct Call {
    std::string className;
    std::string method;
    std::vector<std::string> args;
    CallKind kind = CallKind::Void;
};

class Host {
public:
    Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    // A host that goes away uninstalls itself, so no call reaches a dead one.
    virtual ~Host();

    // Every call, whatever its kind.
    virtual void OnCall(const std::string& className, const std::string& method,
                        const std::vector<std::string>& args) = 0;
    // A call whose Java result is a string; nullopt stands for the Java null. Defaults to OnCall
    // and null.
    virtual std::optional<std::string> OnCallString(const std::string& className, const std::string& method,
                                                    const std::vector<std::string>& args);
    // A call whose Java result is a boolean. Defaults to OnCall and false.
    virtual bool OnCallBool(const std::string& className, const std::string& method,
                            const std::vector<std::string>& args);

    // Answers the game: text goes to the handler of method on the object named objectName, at the
    // next frame. Callable from any thread.
    static void Reply(const std::string& objectName, const std::string& method, const std::string& text);
};

// Installs the host that answers every static call (non-owning; nullptr uninstalls). With no host,
// calls go nowhere: void calls do nothing, string calls give null, bool calls false.
void SetHost(Host* host);
Host* CurrentHost();

}  // namespace android
