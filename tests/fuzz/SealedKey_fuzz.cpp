// The login's sealed payload key ("sk"), as the login reply delivers it to the game-server client's
// observer of the login path. The first byte picks the form of the rest: even, the rest is the sealed
// text as the server sent it; odd, the rest is a key, sealed here to the process's public key as a
// sound server would.
//
// Rule: a key sealed to our own pair becomes the payload key, as text (bytes that are no UTF-8 read as
// the replacement character, as the key's text form has it); anything else leaves either no key (a
// failed login) or some key, and never crashes.
#include <cstdlib>
#include <memory>
#include <string>

#include "lang/Utf16.h"
#include "sdk/crypto/ICrypto.h"
#include "sdk/facade/PL.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/support/NetApp.h"

PT_FUZZ_TARGET(SealedKey) {
    using namespace game;
    if (size == 0) return 0;
    fuzz::NetApp& app = fuzz::NetApp::Get();
    static const std::shared_ptr<const RSAKey> pair = PL::Crypto()->GetRSAKey();
    if (!pair) std::abort();

    const std::string rest(fuzz::Text(data + 1, size - 1));
    const bool seal = (data[0] & 1) != 0;
    auto reply = std::make_shared<UserLoginNetReceiveData>();
    std::optional<std::string> sealed = seal ? PL::Crypto()->RSAEncode(rest, pair->XmlString) : rest;
    if (!sealed) return 0;  // longer than one block can carry
    reply->sk = *sealed;
    HttpNetSetting::SetSecretKey(fuzz::kPayloadKey);
    app.data->SetObserverData<UserLoginNetReceiveData>(MessageType::UserLogin, reply);
    if (seal && !rest.empty() && HttpNetSetting::SecretKey() != lang::Utf16::ToUtf8(lang::Utf16::FromUtf8(rest)))
        std::abort();
    return 0;
}
