#pragma once
// RSA for the key exchange of the login: one 1024-bit pair per process, whose public half goes to
// the game server, which encrypts the payload key to it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Rsa.h"

namespace game {

struct RSAKey {
    std::string PublicKey;   // Base64 of the X.509 SubjectPublicKeyInfo DER
    std::string PrivateKey;  // Base64 of the PKCS#8 PrivateKeyInfo DER
    std::string XmlString;   // the whole pair in the XML key form
    // The pair itself, as it was made: decrypting with it needs no reading of the XML form.
    std::shared_ptr<const crypto::RsaKey> Pair;
};

class RSACrypto {
public:
    // The process's one pair. Made by the first call, or on a worker when StartGenerateRSAKey ran
    // first, in which case a call while it is being made waits for it. Should generation ever fail,
    // the call gives an empty key and the next call tries again.
    static std::shared_ptr<const RSAKey> GenerateRSAKey();
    // Starts making the pair on a worker thread, unless it is made or being made. The launch calls it,
    // so that the login finds the pair ready and no frame waits for the prime search.
    static void StartGenerateRSAKey();
    // While the pair is being made on a worker: queues then for the main thread once that is over
    // (made or failed) and gives true. Otherwise false: GenerateRSAKey answers without waiting for a
    // worker.
    static bool WhenRSAKeyMade(std::function<void()> then);
    // Base64 of the RSAES-PKCS1-v1_5 cipher of the UTF-8 bytes of content; publickey in the XML form.
    // Fails on a key that does not read and on content longer than the padding allows.
    static std::optional<std::string> RSAEncrypt(std::string_view content, std::string_view publickey);
    // Fails on a key that does not read as a pair, content that is not Base64, and cipher text that
    // was not made for this pair. The process's own pair, given in its XML form, is not read again.
    static std::optional<std::string> RSADecrypt(std::string_view content, std::string_view privatekey);
    // The same with a pair at hand.
    static std::optional<std::string> RSADecrypt(std::string_view content, const RSAKey& key);
    // Decrypts content with the process's own pair now, on the calling thread (a worker that has the
    // login reply in hand), and keeps the result for the one RSADecrypt of that content with that
    // pair that comes next, which then does no RSA on the main thread. Only the latest is kept; it
    // does nothing before the pair is made.
    static void DecryptAhead(std::string_view content);

    // Back to the state of a fresh process: no pair yet (one being made is waited for and dropped).
    // For tests that run many cases in one process.
    static void Reset();

private:
    static std::shared_ptr<const RSAKey> rsaKey;
};

}  // namespace game
