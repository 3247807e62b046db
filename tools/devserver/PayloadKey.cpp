/*
 * Makes a random payload key and seals it for the client. MakePayloadKey shuffles a fixed alphabet
 * and cuts it to a random length, with Draw supplying the random numbers; SealPayloadKey encrypts
 * such a key to the RSA public key in the login's token.
 */
#include "tools/devserver/PayloadKey.h"

#include <random>
#include <utility>

#include "lang/Base64.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Rsa.h"

namespace devserver {

namespace {

constexpr std::string_view kUnits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&()*+,-./:;<=>?@[]^_{|}~";
constexpr std::size_t kMinLength = 40;

// Uniform draws below n from the system's secure generator, falling back to random_device.
class Draw {
public:
    // Needs n of at least 1, since it divides by n.
    std::size_t Below(std::size_t n) {
        // Rejection keeps the draw uniform; n is at most 64, so a byte is enough.
        const unsigned limit = 256 - 256 % static_cast<unsigned>(n);
        // For n = 50 the limit is 250: bytes 250 to 255 are drawn again, as they would favour the
        // results 0 to 5.
        for (;;) {
            unsigned byte = Next();
            if (byte < limit) return byte % n;
        }
    }

private:
    unsigned Next() {
        // True on the first call as well, when both are zero, so the buffer fills on demand.
        if (pos_ == bytes_.size()) {
            bytes_ = crypto::RandomBytes(64).value_or(std::string());
            if (bytes_.empty()) {
                std::random_device device;
                for (int i = 0; i < 64; ++i) bytes_ += static_cast<char>(device() & 0xFF);
            }
            pos_ = 0;
        }
        // Going through unsigned char keeps bytes above 127 from turning into huge values where
        // char is signed.
        return static_cast<unsigned char>(bytes_[pos_++]);
    }

    std::string bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string MakePayloadKey() {
    Draw draw;
    std::string units(kUnits);
    // A Fisher-Yates shuffle: each place from the last down swaps with a random place at or before
    // it. Swapping only reorders, so the units stay distinct.
    for (std::size_t i = units.size() - 1; i > 0; --i) std::swap(units[i], units[draw.Below(i + 1)]);
    // With 64 units this draws below 25, giving a length of 40 to 64.
    units.resize(kMinLength + draw.Below(units.size() - kMinLength + 1));
    return units;
}

std::optional<std::string> SealPayloadKey(std::string_view token, std::string_view key) {
    std::optional<std::string> der = lang::Base64Decode(token);
    if (!der || der->empty()) return std::nullopt;
    std::optional<crypto::RsaKey> rsa = crypto::RsaKey::FromPublicDer(*der);
    if (!rsa) return std::nullopt;
    std::optional<std::string> cipher = rsa->Encrypt(key);
    if (!cipher) return std::nullopt;
    return lang::Base64Encode(*cipher);
}

}  // namespace devserver
