#pragma once
// The phone's host application as the game sees it: static methods of named Java classes, called
// with arguments of their Java kinds, answering later with messages to named engine objects. Whatever stands in for
// the host (a scripted test host, the simulated phone) derives from Host and is installed with SetHost.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace android {

// What the caller expects back from a static call.
enum class CallKind { Void, String, Bool };

// The Java kind of an argument.
enum class ArgKind { Boolean, Int, Long, Float, Double, Text };

// One argument of a static call, with its Java kind, as a binding to the phone would pass it.
struct Arg {
    ArgKind kind = ArgKind::Text;
    std::variant<bool, std::int32_t, std::int64_t, float, double, std::string> value = std::string();

    static Arg Boolean(bool v) { return {ArgKind::Boolean, v}; }
    static Arg Int(std::int32_t v) { return {ArgKind::Int, v}; }
    static Arg Long(std::int64_t v) { return {ArgKind::Long, v}; }
    static Arg Float(float v) { return {ArgKind::Float, v}; }
    static Arg Double(double v) { return {ArgKind::Double, v}; }
    static Arg Text(std::string v) { return {ArgKind::Text, std::move(v)}; }

    // As a text: the text itself, "true"/"false", decimal, or the shortest form of a float.
    std::string AsText() const;
    bool operator==(const Arg&) const = default;
};

// One static call as the host received it: the arguments as texts, and their kinds beside them.
struct Call {
    std::string className;
    std::string method;
    std::vector<std::string> args;
    CallKind kind = CallKind::Void;
    std::vector<ArgKind> kinds;

    static Call Of(std::string className, std::string method, const std::vector<Arg>& args, CallKind kind);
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
                        const std::vector<Arg>& args) = 0;
    // A call whose Java result is a string; nullopt stands for the Java null. Defaults to OnCall
    // and null.
    virtual std::optional<std::string> OnCallString(const std::string& className, const std::string& method,
                                                    const std::vector<Arg>& args);
    // A call whose Java result is a boolean. Defaults to OnCall and false.
    virtual bool OnCallBool(const std::string& className, const std::string& method,
                            const std::vector<Arg>& args);

    // Answers the game: text goes to the handler of method on the object named objectName, at the
    // next frame. Callable from any thread.
    static void Reply(const std::string& objectName, const std::string& method, const std::string& text);
};

// Installs the host that answers every static call (non-owning; nullptr uninstalls). With no host,
// calls go nowhere: void calls do nothing, string calls give null, bool calls false.
void SetHost(Host* host);
Host* CurrentHost();

}  // namespace android
