#pragma once
// Reads the integer A/B switches: "abtest" -> switch key -> the user's group as decimal text, else
// "default".
#include <string>
#include <string_view>

#include "framework/singleton/Singleton.h"
#include "rewards/ad/ABGroupKey.h"

namespace game {

class ABGroupMgr : public fw::Singleton<ABGroupMgr> {
public:
    static constexpr std::string_view TAG = "ABGroupMgr";

    // 0 when the configuration, its "abtest" object or the key is absent; also 0, with an error log, when
    // the key's object has neither the user's group nor "default". Only int is provided.
    template <class T>
    T getConfigByKey(const std::string& key);

    // The host's user group; 0 before the host's start-up data.
    int getGroup() const;

protected:
    void OnInit() override {}

private:
    friend class fw::SingletonCreator;
    ABGroupMgr() = default;
};

template <>
int ABGroupMgr::getConfigByKey<int>(const std::string& key);

}  // namespace game
