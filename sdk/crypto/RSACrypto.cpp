#include "sdk/crypto/RSACrypto.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "framework/core/LogUtil.h"
#include "lang/Base64.h"
#include "platform/engine/Arrival.h"
#include "platform/engine/MainThread.h"
#include "sdk/crypto/RSAkeyConvert.h"

namespace game {
namespace {

// The pair is made on a worker and read on the main thread (and by the development server's
// threads in tests), so rsaKey and the state of its making are kept under one lock.
struct Making {
    std::mutex mutex;
    std::condition_variable done;
    bool running = false;
    std::vector<std::function<void()>> waiting;
    // What DecryptAhead decrypted: the cipher text, the pair it was for and the result; taken once.
    struct Ahead {
        std::string content;
        std::shared_ptr<const RSAKey> key;
        std::optional<std::string> plain;
    };
    std::optional<Ahead> ahead;
};

// Never freed: a worker may still finish while the statics are destroyed at exit.
Making& State() {
    static Making* state = new Making();
    return *state;
}

// The three forms straight from the pair that was made; nothing is read back from a text.
std::shared_ptr<const RSAKey> MakeKey() {
    std::optional<crypto::RsaKey> pair = crypto::RsaKey::Generate(1024);
    std::optional<std::string> xml = pair ? RSAkeyConvert::WriteXml(*pair) : std::nullopt;
    std::optional<std::string> privateDer = pair ? pair->PrivateDer() : std::nullopt;
    std::optional<std::string> publicDer = pair ? pair->PublicDer() : std::nullopt;
    if (!xml || !privateDer || !publicDer) return nullptr;
    auto made = std::make_shared<RSAKey>();
    made->XmlString = std::move(*xml);
    made->PrivateKey = lang::Base64Encode(*privateDer);
    made->PublicKey = lang::Base64Encode(*publicDer);
    made->Pair = std::make_shared<const crypto::RsaKey>(std::move(*pair));
    return made;
}

// OpenSSL sets up what a private key needs for decrypting (its Montgomery forms, and the blinding of
// the first thread that decrypts and a shared one for every other thread) on first use. Two decrypts
// from two threads here, on the worker, leave all of it ready for the login's decrypt on the main thread.
void WarmUp(const crypto::RsaKey& pair) {
    const std::optional<std::string> probe = pair.Encrypt("warm-up");
    if (!probe) return;
    (void)pair.Decrypt(*probe);
    std::thread other([&pair, &probe] { (void)pair.Decrypt(*probe); });
    other.join();
}

void LogFailure() { fw::LogUtil::LogError("RSACrypto::GenerateRSAKey->生成RSA密钥失败"); }

}  // namespace

std::shared_ptr<const RSAKey> RSACrypto::rsaKey;

std::shared_ptr<const RSAKey> RSACrypto::GenerateRSAKey() {
    Making& state = State();
    std::unique_lock lock(state.mutex);
    state.done.wait(lock, [&] { return !state.running; });
    if (rsaKey) return rsaKey;
    std::shared_ptr<const RSAKey> made = MakeKey();
    if (!made) {
        // Keeping a half-made key would send an empty token for the rest of the run.
        LogFailure();
        return std::make_shared<RSAKey>();
    }
    rsaKey = std::move(made);
    return rsaKey;
}

void RSACrypto::Reset() {
    Making& state = State();
    std::unique_lock lock(state.mutex);
    state.done.wait(lock, [&] { return !state.running; });
    rsaKey = nullptr;
    state.waiting.clear();
    state.ahead.reset();
}

void RSACrypto::DecryptAhead(std::string_view content) {
    Making& state = State();
    std::shared_ptr<const RSAKey> own;
    {
        std::lock_guard lock(state.mutex);
        own = rsaKey;
    }
    if (!own || !own->Pair) return;
    std::optional<std::string> plain = RSADecrypt(content, *own);
    std::lock_guard lock(state.mutex);
    if (rsaKey != own) return;  // reset meanwhile
    state.ahead = Making::Ahead{std::string(content), std::move(own), std::move(plain)};
}

void RSACrypto::StartGenerateRSAKey() {
    Making& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (rsaKey || state.running) return;
        state.running = true;
    }
    // On the virtual clock no game time passes while the pair is being made, so a run does not depend
    // on how fast this machine finds primes.
    const engine::Arrival arrival = engine::Arrival::Begin(0);
    engine::Worker::Run([arrival] {
        std::shared_ptr<const RSAKey> made = MakeKey();
        if (made) WarmUp(*made->Pair);
        Making& state = State();
        std::vector<std::function<void()>> waiting;
        {
            std::lock_guard lock(state.mutex);
            if (made) rsaKey = std::move(made);
            state.running = false;
            waiting.swap(state.waiting);
        }
        state.done.notify_all();
        // A failure is logged by the call that then makes the pair on the spot.
        arrival.Land([waiting = std::move(waiting)] {
            for (const auto& then : waiting) then();
        });
    });
}

bool RSACrypto::WhenRSAKeyMade(std::function<void()> then) {
    Making& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.running) return false;
    state.waiting.push_back(std::move(then));
    return true;
}

std::optional<std::string> RSACrypto::RSAEncrypt(std::string_view content, std::string_view publickey) {
    std::optional<crypto::RsaKey> key = RSAkeyConvert::ReadXml(publickey, false);
    std::optional<std::string> cipher = key ? key->Encrypt(content) : std::nullopt;
    if (!cipher) return std::nullopt;
    return lang::Base64Encode(*cipher);
}

std::optional<std::string> RSACrypto::RSADecrypt(std::string_view content, std::string_view privatekey) {
    std::shared_ptr<const RSAKey> own;
    {
        std::lock_guard lock(State().mutex);
        own = rsaKey;
    }
    if (own && own->Pair && privatekey == own->XmlString) return RSADecrypt(content, *own);
    std::optional<crypto::RsaKey> key = RSAkeyConvert::ReadXml(privatekey, true);
    if (!key) return std::nullopt;
    std::optional<std::string> cipher = lang::Base64Decode(content);
    if (!cipher) return std::nullopt;
    return key->Decrypt(*cipher);
}

std::optional<std::string> RSACrypto::RSADecrypt(std::string_view content, const RSAKey& key) {
    if (!key.Pair) return RSADecrypt(content, key.XmlString);
    {
        Making& state = State();
        std::lock_guard lock(state.mutex);
        if (state.ahead && state.ahead->key.get() == &key && state.ahead->content == content) {
            std::optional<std::string> plain = std::move(state.ahead->plain);
            state.ahead.reset();
            return plain;
        }
    }
    std::optional<std::string> cipher = lang::Base64Decode(content);
    if (!cipher) return std::nullopt;
    return key.Pair->Decrypt(*cipher);
}

}  // namespace game
