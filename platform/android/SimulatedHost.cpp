/*
 * Plays the host's side of the game's bridge from a JSON profile: start-up data, remote config,
 * login, clipboard, splash and ads. The three OnCall overrides meet in State::Handle, which
 * records the call, picks a branch by method name, and answers by return value or by messages of
 * the form name(param). Delayed work waits in a queue that Tick runs from an engine frame step, in
 * order of due time. Ad slots keep their state between calls. Ad settings are read when the call
 * arrives, while the start-up and remote config texts are read when their reply goes out.
 */
#include "platform/android/SimulatedHost.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <utility>

#include "lang/Json.h"
#include "platform/assets/Paths.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace android {

using Json = lang::json::Json;

namespace {

// The host's side of one ad kind: its methods, the prefixes of its reply names, and its ad source type
// in the impression records.
struct AdKindSpec {
    const char* name;  // the kind's key in the profile's "ads"
    // Null marks a call that the kind does not have. Handle tests for it first, since comparing a
    // std::string with a null pointer is undefined. It compares showCall without a test, so each
    // kind needs one.
    const char* loadCall;
    const char* loadReply;
    const char* showCall;
    // Null for the splash, whose branch in Show returns before this prefix would be used.
    const char* showReply;
    const char* hideCall;
    const char* loadedInfoCall;
    int adSourceType;
};

// The code tells kinds apart by address, as in &kind == &kReward, so a copy of a spec would lose
// its special cases.
constexpr AdKindSpec kReward{"reward",
                             "pl_jsbridge_loadrewardvideoad",
                             "pl_jsbridge_loadrewardvideoback_",
                             "pl_jsbridge_showrewardvideo",
                             "pl_jsbridge_showrewardvideoback_",
                             nullptr,
                             "pl_jsbridge_getrewardloadedinfo",
                             1};
constexpr AdKindSpec kFullVideo{"fullvideo",
                                "pl_jsbridge_loadfullscreenvideo",
                                "pl_jsbridge_loadfullscreenvideoback_",
                                "pl_jsbridge_showfullscreenvideo",
                                "pl_jsbridge_showfullscreenvideoback_",
                                nullptr,
                                nullptr,
                                2};
constexpr AdKindSpec kExpress{"express",
                              "pl_jsbridge_loadexpressad",
                              "pl_jsbridge_loadexpressback_",
                              "pl_jsbridge_showexpressad",
                              "pl_jsbridge_showexpressback_",
                              "pl_jsbridge_closeexpressad",
                              "pl_jsbridge_expressloadedinfo",
                              3};
constexpr AdKindSpec kInterstitial{"interstitial",
                                   "pl_jsbridge_loadinterstitialad",
                                   "pl_jsbridge_loadinterstitialback_",
                                   "pl_jsbridge_showinterstitialad",
                                   "pl_jsbridge_showinterstitialback_",
                                   nullptr,
                                   "pl_jsbridge_interstitialloadedinfo",
                                   4};
// With no load call the splash is shown directly, and its impression goes out under
// kSplashImpression instead of a reply prefix.
constexpr AdKindSpec kSplash{
    "splash", nullptr, nullptr, "pl_jsbridge_showsplashad", nullptr, nullptr, "pl_jsbridge_splashloadedinfo",
    5};
constexpr AdKindSpec kBanner{"banner",
                             "pl_jsbridge_loadbannerad",
                             "pl_jsbridge_loadbannerback_",
                             "pl_jsbridge_showbannerad",
                             "pl_jsbridge_showbannerback_",
                             "pl_jsbridge_closebannerad",
                             "pl_jsbridge_bannerloadedinfo",
                             6};
// Handle searches this list; the methods of a kind left out would fall through to the profile's
// results. Scheduled actions hold references to the specs, which works because they have static
// storage.
constexpr const AdKindSpec* kKinds[] = {&kReward, &kFullVideo, &kExpress, &kInterstitial, &kSplash, &kBanner};

constexpr const char* kSplashImpression = "pl_jsbridge_splashadinfo";

// Gives null both for a missing key and for a value that is no object, so lookups can be chained
// without type checks. A key that holds JSON null still gives a pointer.
const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}

// A value of the wrong type counts as missing: an "ecpm" of "12" in quotes gives the fallback, not
// 12.
double Number(const Json& object, std::string_view key, double fallback) {
    const Json* value = Member(object, key);
    return value && value->is_number() ? value->get<double>() : fallback;
}

std::string Text(const Json& object, std::string_view key, std::string fallback) {
    const Json* value = Member(object, key);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

bool Flag(const Json& object, std::string_view key, bool fallback) {
    const Json* value = Member(object, key);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

// A missing argument reads as empty text, so Handle can fetch the first one before it knows the
// method.
std::string ArgAt(const std::vector<std::string>& args, std::size_t index) {
    return index < args.size() ? args[index] : std::string();
}

// The param goes in unescaped: "pl_jsbridge_onpause" with no param becomes
// "pl_jsbridge_onpause()", and JSON stands between the parentheses as it is.
std::string Message(const std::string& name, const std::string& param) { return name + "(" + param + ")"; }

}  // namespace

struct SimulatedHost::State {
    struct Scheduled {
        double due = 0;
        // Breaks ties between equal due times, so such actions run in the order they were
        // scheduled.
        std::uint64_t seq = 0;
        std::function<void()> action;
    };
    // A show spends loaded, so the next one has to load again. showing rises with the "start"
    // reply, not with the request to show.
    struct Slot {
        bool loading = false;
        bool loaded = false;
        bool showing = false;
        // Shows that wait for the load in flight: true when it succeeded.
        std::vector<std::function<void(bool)>> waiting;
    };

    // Stays a JSON object: LoadProfileText and Patch turn down anything else, and SetServerUrl
    // relies on that to index it by key.
    Json profile = Json::object();
    std::vector<Call> calls;
    std::vector<std::string> sent;
    std::vector<Scheduled> queue;
    std::uint64_t nextSeq = 0;
    int frameStep = 0;
    // The host numbers a bridge's commands from 0, as the bridge does; each handshake is a new bridge.
    int callbridgeIndex = 0;
    bool launchSplashBegun = false;
    // nullopt until the game first sets a text, which a string call then sees as the Java null.
    std::optional<std::string> clipboard;
    int sessions = 0;
    std::map<std::string, std::map<std::string, Slot>> slots;  // kind, then slot code

    static double Now() { return engine::Time::unscaledTimeAsDouble(); }

    void Send(const std::string& text) {
        sent.push_back(text);
        Host::Reply(kReplyObject, kReplyMethod, text);
    }

    // Runs action after seconds of engine time; at once for none.
    void At(double seconds, std::function<void()> action) {
        // This runs inside the caller, so a caller must finish its own state changes before it
        // calls At. StartLoad raises loading first for that reason: with a loadSeconds of 0 the
        // action lowers it again before At returns.
        if (seconds <= 0) {
            action();
            return;
        }
        queue.push_back(Scheduled{Now() + seconds, nextSeq++, std::move(action)});
    }

    void Tick() {
        // The small margin keeps an action from slipping a frame when rounding puts its due time
        // just above the frame's time.
        const double now = Now() + 1e-9;
        std::vector<Scheduled> due;
        // Actions still to come move to the front and stay queued; the due ones are taken out
        // before one of them runs. An action may itself call At, which appends to queue and would
        // invalidate a loop over it.
        auto split = std::stable_partition(queue.begin(), queue.end(),
                                           [now](const Scheduled& s) { return s.due > now; });
        std::move(split, queue.end(), std::back_inserter(due));
        queue.erase(split, queue.end());
        std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        // Work that these actions queue waits for a later Tick, even if its delay is shorter than
        // a frame.
        for (Scheduled& s : due) s.action();
    }

    // A missing section or one of the wrong type reads as empty, so callers get their defaults.
    // The reference may point into the profile and lasts until the profile changes.
    const Json& Section(std::string_view key) const {
        static const Json empty = Json::object();
        const Json* value = Member(profile, key);
        return value && value->is_object() ? *value : empty;
    }

    // A kind's settings with the slot's own laid over them.
    Json Settings(const AdKindSpec& kind, const std::string& code) const {
        // Example: a kind with showSeconds 15 and load "success", whose "slots" entry for code "a"
        // has showSeconds 5, gives slot "a" 5 and "success", and other slots 15 and "success". An
        // unknown kind gives an empty object, so the defaults apply.
        Json settings = Json::object();
        const Json* ads = Member(profile, "ads");
        const Json* forKind = ads ? Member(*ads, kind.name) : nullptr;
        if (!forKind || !forKind->is_object()) return settings;
        for (auto it = forKind->begin(); it != forKind->end(); ++it)
            if (it.key() != "slots") settings[it.key()] = it.value();
        if (const Json* bySlot = Member(*forKind, "slots"))
            if (const Json* own = Member(*bySlot, code); own && own->is_object())
                for (auto it = own->begin(); it != own->end(); ++it) settings[it.key()] = it.value();
        return settings;
    }

    Json Record(const AdKindSpec& kind, const std::string& code, const Json& settings, bool rewardVerified) {
        Json record = Json::object();
        record["sourceId"] = Text(settings, "sourceId", "simulated");
        record["ecpm"] = Number(settings, "ecpm", 0.0);
        record["stgId"] = Text(settings, "stgId", "simulated");
        record["adSourceType"] = kind.adSourceType;
        record["adPositionType"] = static_cast<int>(Number(settings, "adPositionType", 0));
        // Each record takes a new number, starting with "simulated-1"; a query for loaded info
        // uses numbers up too.
        record["sessionId"] = "simulated-" + std::to_string(++sessions);
        record["adCodeId"] = code;
        record["adAppPackageName"] = Text(settings, "packageName", "");
        record["isRewardVerify"] = rewardVerified;
        record["isSameResource"] = false;
        record["isClick"] = Flag(settings, "click", false);
        return record;
    }

    std::string Impression(const AdKindSpec& kind, const std::string& code, const Json& settings,
                           bool rewardVerified) {
        Json message = Json::object();
        message["cmd"] = "reportpkgname";
        const Json record = Record(kind, code, settings, rewardVerified);
        // Lays the record's fields beside "cmd" in one flat object. The record has no "cmd" of its
        // own that would overwrite it.
        for (auto it = record.begin(); it != record.end(); ++it) message[it.key()] = it.value();
        return lang::json::Dump(message);
    }

    // ---- start-up

    std::string StartupText() const {
        // A string here is sent as it stands, even if it is not valid JSON. It hides the "startup"
        // object, and with it a URL set by SetServerUrl.
        if (const Json* text = Member(profile, "startupText"); text && text->is_string())
            return text->get<std::string>();
        const Json* startup = Member(profile, "startup");
        return lang::json::Dump(startup ? *startup : Json::object());
    }

    std::string RemoteConfigText() const {
        if (const Json* text = Member(profile, "remoteConfigText"); text && text->is_string())
            return text->get<std::string>();
        const Json* config = Member(profile, "remoteConfig");
        // Without a config the param is empty, which differs from a config that is an empty
        // object.
        return config ? lang::json::Dump(*config) : std::string();
    }

    // Started by the "hideenginesplash" command. By default "start" and the impression go out
    // after 0.5 s and "close" after 0.5 + 3.0 = 3.5 s. A show of "start" leaves out the close,
    // "none" sends just the no-splash message after 3.0 s, and other values send nothing.
    void BeginLaunchSplash() {
        if (launchSplashBegun) return;  // only the cold start has one
        launchSplashBegun = true;
        const Json& splash = Section("launchSplash");
        const std::string show = Text(splash, "show", "complete");
        const double start = Number(splash, "startSeconds", 0.5);
        if (show == "complete" || show == "start") {
            const std::string code = Text(splash, "code", "launch-splash");
            // Captures a copy of splash, because the reference points into a profile that may be
            // replaced before the action runs.
            At(start, [this, code, splash] {
                Send(Message("pl_jsbridge_laucnsplashadback", "start"));
                Send(Message(kSplashImpression, Impression(kSplash, code, splash, false)));
            });
        }
        if (show == "complete")
            At(start + Number(splash, "showSeconds", 3.0),
               [this] { Send(Message("pl_jsbridge_laucnsplashadback", "close")); });
        if (show == "none")
            At(Number(splash, "noSplashSeconds", 3.0),
               [this] { Send(Message("pl_jsbridge_noSplashBack", "")); });
    }

    // ---- ads

    static std::optional<std::string> SlotCode(const std::string& argument) {
        // nullopt means that the argument is no JSON object. A missing or null id gives the empty
        // code, and a number becomes its text, so the ids 77 and "77" name the same slot.
        std::optional<Json> tree = lang::json::Parse(argument);
        if (!tree || !tree->is_object()) return std::nullopt;
        const Json* id = Member(*tree, "id");
        if (!id || id->is_null()) return std::string();
        return id->is_string() ? id->get<std::string>() : lang::json::Dump(*id);
    }

    void StartLoad(const AdKindSpec& kind, const std::string& code, const Json& settings) {
        Slot& slot = slots[kind.name][code];
        slot.loading = true;
        // The outcome is fixed when the load starts; a patch during the load affects the next one.
        const std::string outcome = Text(settings, "load", "success");
        At(Number(settings, "loadSeconds", 0.5), [this, &kind, code, outcome] {
            Slot& done = slots[kind.name][code];
            const bool ok = outcome == "success";
            done.loading = false;
            done.loaded = ok;
            // "success" is sent as it is, "nofill" becomes "error", and other outcomes become
            // "fail".
            if (kind.loadReply)
                Send(Message(kind.loadReply + code, ok ? "success" : outcome == "nofill" ? "error" : "fail"));
            std::vector<std::function<void(bool)>> waiting;
            // The list is emptied before the shows run, so none of them runs again on a later
            // load.
            waiting.swap(done.waiting);
            for (auto& show : waiting) show(ok);
        });
    }

    void Load(const AdKindSpec& kind, const std::string& code) {
        Slot& slot = slots[kind.name][code];
        // A second request does not restart the load or its delay. Both early replies need
        // loadReply, which the specs set wherever they set loadCall.
        if (slot.loading) {
            Send(Message(kind.loadReply + code, "repeat"));
            return;
        }
        if (slot.loaded) {
            Send(Message(kind.loadReply + code, "success"));
            return;
        }
        StartLoad(kind, code, Settings(kind, code));
    }

    // Schedules the whole show up front, counted from now. With the defaults "start" comes after
    // 0.1 s, a click, if the profile asks for one, after 0.1 + 1.0 = 1.1 s, and the end after 0.1
    // + 15.0 = 15.1 s. Both callers clear the slot's loaded flag first.
    void Play(const AdKindSpec& kind, const std::string& code, const Json& settings) {
        const std::string reply = kind.showReply + code;
        const std::string outcome = Text(settings, "show", "complete");
        const double start = Number(settings, "startSeconds", 0.1);
        // A failed show sends the one word "error"; showing stays down and no impression is
        // reported.
        if (outcome == "error") {
            At(start, [this, reply] { Send(Message(reply, "error")); });
            return;
        }
        // Decided before the ad starts, because the impression that goes out with "start" already
        // carries it.
        const bool rewardVerified = &kind == &kReward && outcome == "complete";
        At(start, [this, &kind, code, reply, settings, rewardVerified] {
            slots[kind.name][code].showing = true;
            Send(Message(reply, "start"));
            Send(Message(reply, Impression(kind, code, settings, rewardVerified)));
        });
        if (Flag(settings, "click", false))
            At(start + Number(settings, "clickSeconds", 1.0),
               [this, reply] { Send(Message(reply, "click")); });

        // Banners and feed ads stay until the game hides them.
        if (&kind == &kBanner || &kind == &kExpress) return;
        const bool complete = outcome == "complete";
        // An ad closed early ends sooner: by default after 0.1 + 3.0 = 3.1 s.
        const double end = start + (complete ? Number(settings, "showSeconds", 15.0)
                                             : Number(settings, "closeSeconds", 3.0));
        std::vector<std::string> words;
        if (&kind == &kInterstitial) {
            words = {"end"};  // an interstitial ends with "end", however it was closed
        } else if (complete) {
            // The words are sent in this order, so the game hears of the reward before the ad
            // closes.
            words = &kind == &kReward ? std::vector<std::string>{"reward", "end", "close"}
                                      : std::vector<std::string>{"end", "close"};
        } else if (outcome == "skip") {
            words = {"skip", "close"};
        } else {
            words = {"close"};
        }
        At(end, [this, &kind, code, reply, words] {
            // Lowered before the closing words go out, so that ShowingFullScreenAd no longer
            // counts this ad by then.
            slots[kind.name][code].showing = false;
            for (const std::string& word : words) Send(Message(reply, word));
        });
    }

    // Example for a rewarded video that is not loaded, with the defaults: "loading" at once, the
    // load reply "success" after 0.5 s, "start" after 0.5 + 0.1 = 0.6 s, and "reward", "end" and
    // "close" after 15.6 s, each at the first Tick that reaches its time.
    void Show(const AdKindSpec& kind, const std::string& code) {
        const Json settings = Settings(kind, code);
        if (&kind == &kSplash) {
            // A hot-start splash: only its impression comes back.
            const std::string outcome = Text(settings, "show", "complete");
            // A splash that fails to load or show stays silent; the game gets no error message.
            if (outcome == "error" || Text(settings, "load", "success") != "success") return;
            At(Number(settings, "startSeconds", 0.5), [this, code, settings] {
                Send(Message(kSplashImpression, Impression(kSplash, code, settings, false)));
            });
            return;
        }
        Slot& slot = slots[kind.name][code];
        if (slot.loaded) {
            // Spent at the request, before "start" is sent, so a second show in between has to
            // load again.
            slot.loaded = false;
            Play(kind, code, settings);
            return;
        }
        // Not loaded: the host loads it first; a rewarded video says so.
        if (&kind == &kReward) Send(Message(kind.showReply + code, "loading"));
        // Must be queued before StartLoad is called: a load without delay finishes inside that
        // call and runs the waiting shows there. The settings are those of the show request, even
        // if the profile changes during the load.
        slot.waiting.push_back([this, &kind, code, settings](bool ok) {
            if (!ok) {
                // The game gets two messages here: the load reply from StartLoad, then "error" for
                // the show after the start delay.
                At(Number(settings, "startSeconds", 0.1),
                   [this, &kind, code] { Send(Message(kind.showReply + code, "error")); });
                return;
            }
            slots[kind.name][code].loaded = false;
            Play(kind, code, settings);
        });
        // A load already in flight serves this show as well; a second one would send its load
        // reply twice.
        if (!slot.loading) StartLoad(kind, code, settings);
    }

    void Hide(const AdKindSpec& kind, const std::string& argument) {
        std::optional<Json> tree = lang::json::Parse(argument);
        const Json* id = tree ? Member(*tree, "id") : nullptr;
        std::vector<std::string> codes;
        // Only a string id picks one slot. With no id, an id of another type or an argument that
        // does not parse, all showing slots of the kind are hidden.
        if (id && id->is_string()) {
            codes.push_back(id->get<std::string>());
        } else {
            for (auto& [code, slot] : slots[kind.name])
                if (slot.showing) codes.push_back(code);
        }
        for (const std::string& code : codes) {
            Slot& slot = slots[kind.name][code];
            // Hiding a slot twice therefore sends one "close" at most.
            if (!slot.showing) continue;
            slot.showing = false;
            // Other kinds are hidden without a message.
            if (&kind == &kExpress) Send(Message(kind.showReply + code, "close"));
        }
    }

    std::string LoadedInfo(const AdKindSpec& kind) {
        // Lists the slots that are loaded and not yet spent by a show. With none the result is an
        // empty JSON array, not the Java null.
        Json list = Json::array();
        for (auto& [code, slot] : slots[kind.name])
            if (slot.loaded) list.push_back(Record(kind, code, Settings(kind, code), false));
        return lang::json::Dump(list);
    }

    // ---- everything else

    void Login(const std::string& type) {
        // Settings are looked up by login type. A type that the profile does not list succeeds
        // after 0.5 s with an empty object as data. A result other than "success" or "error" sends
        // no reply at all.
        const Json* login = Member(Section("login"), type);
        const Json settings = login && login->is_object() ? *login : Json::object();
        const std::string result = Text(settings, "result", "success");
        const double delay = Number(settings, "delaySeconds", 0.5);
        if (result == "success") {
            const Json* data = Member(settings, "data");
            const std::string text = lang::json::Dump(data ? *data : Json::object());
            At(delay, [this, text] { Send(Message("pl_jsbridge_logincomplete", text)); });
        } else if (result == "error") {
            const int code = static_cast<int>(Number(settings, "code", 1));
            At(delay, [this, code] { Send(Message("pl_jsbridge_loginerror", std::to_string(code))); });
        }
    }

    void Command(const std::string& argument) {
        // The number is taken before the argument is parsed, so a malformed command also uses one
        // up and gets its reply. The first after a handshake is answered as
        // "pl_jsbridge_callbridgeback_0", with the text that the "callbridge" section holds for
        // its cmd, or "success".
        const int index = callbridgeIndex++;
        std::optional<Json> tree = lang::json::Parse(argument);
        std::string cmd;
        if (tree) cmd = Text(*tree, "cmd", "");
        if (cmd == "hideenginesplash") BeginLaunchSplash();
        Send(Message("pl_jsbridge_callbridgeback_" + std::to_string(index),
                     Text(Section("callbridge"), cmd, "success")));
    }

    std::optional<std::string> Result(const std::string& method) const {
        // Strings pass unchanged and other values become JSON text, so a JSON true turns into
        // "true", which OnCallBool reads as true. A missing or null entry stands for the Java
        // null.
        const Json* value = Member(Section("results"), method);
        if (!value || value->is_null()) return std::nullopt;
        if (value->is_string()) return value->get<std::string>();
        return lang::json::Dump(*value);
    }

    // Tries the methods named here first, then the ad kinds, and last the profile's "results", so
    // an entry there cannot override a method handled earlier. For void calls OnCall drops the
    // returned value.
    std::optional<std::string> Handle(Call call) {
        calls.push_back(call);
        const std::string& method = call.method;
        const std::string first = ArgAt(call.args, 0);

        if (method == "pl_nativebridge_clientready") {
            callbridgeIndex = 0;
            // The text is built when the delay ends, so SetServerUrl or Patch can still change it
            // after the handshake call.
            At(Number(profile, "startupSeconds", 0.1),
               [this] { Send(Message("pl_jsbridge_clientreadyback", StartupText())); });
            return std::nullopt;
        }
        if (method == "pl_jsbridge_getUserConfig") {
            At(Number(profile, "remoteConfigSeconds", 0.3),
               [this] { Send(Message("pl_jsbridge_userConfigBack", RemoteConfigText())); });
            return std::nullopt;
        }
        if (method == "pl_jsbridge_callbridge") {
            Command(first);
            return std::nullopt;
        }
        if (method == "pl_jsbridge_loginplatform") {
            Login(first);
            return std::nullopt;
        }
        if (method == "pl_jsbridge_setclipboarddata") {
            clipboard = first;
            Send(Message("pl_jsbridge_clipback", Text(Section("clipboard"), "result", "success")));
            return std::nullopt;
        }
        if (method == "pl_jsbridge_getClipboardContent") return clipboard;
        if (method == "pl_jsbridge_exitgame") {
            // The app leaves the screen, then ends.
            engine::Engine::Pause(true);
            engine::Engine::Quit();
            return std::nullopt;
        }
        for (const AdKindSpec* kind : kKinds) {
            const bool load = kind->loadCall && method == kind->loadCall;
            const bool show = method == kind->showCall;
            if (load || show) {
                std::optional<std::string> code = SlotCode(first);
                // The game gets no reply in this case, just the warning in the log.
                if (!code) {
                    engine::Debug::LogWarning("SimulatedHost::" + method +
                                              "->the argument is not a JSON object: " + first);
                    return std::nullopt;
                }
                if (load)
                    Load(*kind, *code);
                else
                    Show(*kind, *code);
                return std::nullopt;
            }
            if (kind->hideCall && method == kind->hideCall) {
                Hide(*kind, first);
                return std::nullopt;
            }
            if (kind->loadedInfoCall && method == kind->loadedInfoCall) return LoadedInfo(*kind);
        }
        return Result(method);
    }
};

SimulatedHost::SimulatedHost() : state_(std::make_unique<State>()) {
    // The frame step keeps the address of the heap-allocated state, so it must not outlive state_.
    State* state = state_.get();
    state_->frameStep = engine::Engine::AddFrameStep(engine::FramePhase::Input, [state] { state->Tick(); });
}

// Members are destroyed after this body, so the step is gone before the state it points to is
// freed.
SimulatedHost::~SimulatedHost() { engine::Engine::RemoveFrameStep(state_->frameStep); }

std::string SimulatedHost::DefaultProfilePath() {
    return assets::Paths::Root() + "/host/default-profile.json";
}

bool SimulatedHost::LoadProfileFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::Debug::LogWarning("SimulatedHost::LoadProfileFile->cannot read " + path);
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return LoadProfileText(text.str());
}

// Replaces the whole profile, or leaves the old one in place on failure. Ad slots, queued actions
// and the logs carry on unchanged.
bool SimulatedHost::LoadProfileText(std::string_view text) {
    std::string error = "not a JSON object";
    std::optional<Json> tree = lang::json::Parse(text, &error);
    if (!tree || !tree->is_object()) {
        engine::Debug::LogWarning("SimulatedHost::LoadProfileText->the profile is not a JSON object: " +
                                  error);
        return false;
    }
    state_->profile = std::move(*tree);
    return true;
}

bool SimulatedHost::Patch(std::string_view mergePatch) {
    std::string error = "not a JSON object";
    std::optional<Json> patch = lang::json::Parse(mergePatch, &error);
    if (!patch || !patch->is_object()) {
        engine::Debug::LogWarning("SimulatedHost::Patch->the patch is not a JSON object: " + error);
        return false;
    }
    // Follows JSON merge patch rules: objects merge key by key, null removes a key, and other
    // values, arrays included, replace the old one. Patching "ads" with a new load outcome for
    // "reward" keeps the other settings of that kind.
    state_->profile.merge_patch(*patch);
    return true;
}

void SimulatedHost::SetServerUrl(const std::string& url) {
    // Indexing a missing key inserts a null, which the next line turns into an object. A "startup"
    // of another type is replaced too.
    Json& startup = state_->profile["startup"];
    if (!startup.is_object()) startup = Json::object();
    startup["gameserverurl"] = url;
}

std::string SimulatedHost::ProfileText() const { return lang::json::Dump(state_->profile); }

void SimulatedHost::Pause() {
    // The message goes out before the engine pauses; Resume mirrors this and wakes the engine
    // before it sends.
    state_->Send(Message("pl_jsbridge_onpause", ""));
    engine::Engine::Pause(true);
}

void SimulatedHost::Resume() {
    engine::Engine::Pause(false);
    state_->Send(Message("pl_jsbridge_onresume", ""));
}

bool SimulatedHost::ShowingFullScreenAd() const {
    // Banners and feed ads do not count. A show counts from its "start" reply to its closing
    // words, not while it loads.
    for (const AdKindSpec* kind : {&kReward, &kInterstitial, &kFullVideo}) {
        // find, unlike indexing, does not create an empty entry for a kind that was not used yet.
        auto it = state_->slots.find(kind->name);
        if (it == state_->slots.end()) continue;
        for (const auto& [code, slot] : it->second)
            if (slot.showing) return true;
    }
    return false;
}

const std::vector<Call>& SimulatedHost::Calls() const { return state_->calls; }

std::vector<Call> SimulatedHost::CallsOf(const std::string& method) const {
    std::vector<Call> found;
    for (const Call& c : state_->calls)
        if (c.method == method) found.push_back(c);
    return found;
}

int SimulatedHost::Count(const std::string& method) const {
    return static_cast<int>(std::count_if(state_->calls.begin(), state_->calls.end(),
                                          [&](const Call& c) { return c.method == method; }));
}

const Call* SimulatedHost::Last(const std::string& method) const {
    // Searches from the newest call back. The pointer leads into the call log, so a later call or
    // ClearCalls can invalidate it.
    for (auto it = state_->calls.rbegin(); it != state_->calls.rend(); ++it)
        if (it->method == method) return &*it;
    return nullptr;
}

// Clears the call log alone; the sent texts, the slots and the queued actions stay.
void SimulatedHost::ClearCalls() { state_->calls.clear(); }

const std::vector<std::string>& SimulatedHost::Sent() const { return state_->sent; }

// Counts actions still in the queue. Those that Tick has taken out no longer count, even while
// they run.
int SimulatedHost::Pending() const { return static_cast<int>(state_->queue.size()); }

void SimulatedHost::OnCall(const std::string& className, const std::string& method,
                           const std::vector<Arg>& args) {
    state_->Handle(Call::Of(className, method, args, CallKind::Void));
}

std::optional<std::string> SimulatedHost::OnCallString(const std::string& className,
                                                       const std::string& method,
                                                       const std::vector<Arg>& args) {
    return state_->Handle(Call::Of(className, method, args, CallKind::String));
}

bool SimulatedHost::OnCallBool(const std::string& className, const std::string& method,
                               const std::vector<Arg>& args) {
    return state_->Handle(Call::Of(className, method, args, CallKind::Bool)) ==
           std::optional<std::string>("true");
}

}  // namespace android
