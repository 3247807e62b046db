#pragma once
// Process-wide instance of a plain class, made on first use and kept for the whole run.
//
//     class GameMgr : public fw::Singleton<GameMgr> {
//     protected:
//         void OnInit() override;
//     };
//
// A class that hides its constructor befriends fw::SingletonCreator. Main thread only: Instance() takes
// no lock.
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/LogUtil.h"
#include "lang/TypeName.h"

namespace fw {

namespace detail {
// "ns::Name<Args>" as the compiler spells it, for log lines that want the full name.
template <class T>
std::string FullTypeName() {
    std::string_view raw = lang::detail::RawTypeName<T>();
    auto start = raw.find("T = ");
    if (start == std::string_view::npos) return std::string(lang::TypeName<T>());
    start += 4;
    auto end = raw.find_first_of(";]", start);
    return std::string(raw.substr(start, end - start));
}
}  // namespace detail

class SingletonCreator {
public:
    template <class T>
    static T* CreateSingleton() {
        return new T();
    }
    // Finds or makes an engine-component singleton (framework/singleton/NodeSingleton.h).
    template <class T>
    static T* CreateNodeSingleton();

    // Back to the state of a fresh process: the next Instance() of every singleton makes a new one.
    // The old instances stay alive until the process ends, so a late callback never reaches freed
    // memory. For tests that run many cases in one process.
    static void ForgetAll();
    // How a made singleton is forgotten; each one registers once, when it is first made.
    static void OnForget(void* (*forget)());

private:
    template <class T>
    static T* CreateNodeSingletonOnPath(const std::string& path);
};

template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T* Instance() {
        if (instance) return instance;
        // A constructor that throws leaves instance unset, so the next call tries again.
        instance = SingletonCreator::CreateSingleton<T>();
        if (instance) {
            static const bool registered = (SingletonCreator::OnForget(&Forget), true);
            (void)registered;
            // instance is already set: Instance() inside OnInit answers the object being initialized.
            static_cast<Singleton*>(instance)->OnInit();
        } else {
            LogUtil::LogError("创建单例失败,类型为：" + detail::FullTypeName<T>());
        }
        return instance;
    }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;
    virtual void OnInit() = 0;

private:
    static void* Forget() { return std::exchange(instance, nullptr); }

    // Never freed: a singleton lives until the process ends.
    static inline T* instance = nullptr;
};

}  // namespace fw
