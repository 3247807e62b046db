#pragma once
// Keeps secrets out of the log. The SDK logs host messages and the JSON it exchanges with the host
// whole; a login reply carries the platform's access token and the account's ids. Every text that may
// hold one goes through MaskSecrets before it is logged, and so does every game-server body.
#include <string>
#include <string_view>

namespace game {

// The text with the value of every secret JSON field (a key ending in "token", in any letter case:
// accessToken, refresh_token, token; "sk", the game server's sealed payload key; a key ending in "oaid",
// the advertising id OAID; and a platform account's ids and profile: keys ending in "openId",
// "unionId", "nickName", "avatarUrl" or "iconUrl") replaced by "***". Works on any text, JSON or not,
// and on JSON held as an escaped string inside JSON; empty and null values stay as they are. All else
// is unchanged.
std::string MaskSecrets(std::string_view text);

}  // namespace game
