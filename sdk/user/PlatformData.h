#pragma once
// The result of one platform login (WeChat or Alipay) as the host reports it.
#include <optional>
#include <string>

#include "lang/Record.h"

namespace game {

struct UserInfoData {
    std::string nickName;
    std::string iconUrl;
    int sex = 0;
};
JSON_RECORD(UserInfoData, nickName, iconUrl, sex);

struct PlatformData {
    std::string type;  // "wx" or "alipay"; the login handler sets it to the requested type
    std::string openId;
    std::string unionId;
    std::string accessToken;
    int expireIn = 0;
    bool hasBindBefore = false;
    std::optional<UserInfoData> userInfo;  // absent when the host sent none
};
JSON_RECORD(PlatformData, type, openId, unionId, accessToken, expireIn, hasBindBefore, userInfo);

}  // namespace game
