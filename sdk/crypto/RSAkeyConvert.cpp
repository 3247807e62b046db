/*
 * Moves RSA keys between the XML form and Base64 DER, with crypto::RsaKey as the meeting point:
 * each conversion first builds a key from its input, then writes the other form from that key.
 * ReadXml and WriteXml carry the XML side, and the four named conversions add the Base64 and DER
 * steps around them. No state is kept between calls. A failure at any step comes back as nullopt,
 * so a caller never gets a partial result.
 */
#include "sdk/crypto/RSAkeyConvert.h"

#include <utility>

#include "lang/Base64.h"

namespace game {
namespace {

// Built by appending: GCC 12 warns falsely about "<" + std::string at -O3.
std::string Tag(std::string_view opening, std::string_view name) {
    // The closing bracket is part of the search text, so looking for "<D>" does not stop at "<DP>"
    // or "<DQ>". It also means a tag with attributes or inner spaces is not found.
    std::string tag(opening);
    tag += name;
    tag += '>';
    return tag;
}

// The Base64 content of the first <name> element, decoded; nullopt when missing, empty or not Base64.
std::optional<std::string> Element(std::string_view xml, std::string_view name) {
    std::string open = Tag("<", name);
    std::string close = Tag("</", name);
    std::size_t start = xml.find(open);
    if (start == std::string_view::npos) return std::nullopt;
    start += open.size();
    // Searching from the end of the opening tag keeps end at or after start, so the length below
    // cannot wrap around.
    std::size_t end = xml.find(close, start);
    if (end == std::string_view::npos) return std::nullopt;
    std::optional<std::string> bytes = lang::Base64Decode(xml.substr(start, end - start));
    if (!bytes || bytes->empty()) return std::nullopt;
    return bytes;
}

std::string B64(const std::string& bytes) { return lang::Base64Encode(bytes); }

}  // namespace

std::optional<crypto::RsaKey> RSAkeyConvert::ReadXml(std::string_view xml, bool needPrivate) {
    // Only the opening root tag is checked; the elements are then found by name, so their order is
    // free.
    if (xml.find("<RSAKeyValue>") == std::string_view::npos) return std::nullopt;
    auto modulus = Element(xml, "Modulus");
    auto exponent = Element(xml, "Exponent");
    if (!modulus || !exponent) return std::nullopt;
    if (!needPrivate) return crypto::RsaKey::FromPublicComponents(*modulus, *exponent);

    crypto::RsaComponents c;
    c.modulus = std::move(*modulus);
    c.exponent = std::move(*exponent);
    // Each name is paired with the address of its field in c, so c must outlive the loop. The
    // first missing element ends the read and drops the half-filled c.
    const std::pair<std::string_view, std::string*> rest[] = {
        {"P", &c.p}, {"Q", &c.q}, {"DP", &c.dp}, {"DQ", &c.dq}, {"InverseQ", &c.inverseQ}, {"D", &c.d}};
    for (const auto& [name, into] : rest) {
        auto value = Element(xml, name);
        if (!value) return std::nullopt;
        *into = std::move(*value);
    }
    return crypto::RsaKey::FromPrivateComponents(c);
}

std::optional<std::string> RSAkeyConvert::WriteXml(const crypto::RsaKey& key) {
    std::optional<crypto::RsaComponents> c = key.Components();
    if (!c) return std::nullopt;
    std::string xml;
    auto element = [&xml](std::string_view name, const std::string& bytes) {
        xml += Tag("<", name);
        xml += lang::Base64Encode(bytes);
        xml += Tag("</", name);
    };
    xml += "<RSAKeyValue>";
    element("Modulus", c->modulus);
    element("Exponent", c->exponent);
    // A public key gets two elements and a pair eight; ReadXml with needPrivate rejects the
    // two-element form at P.
    if (key.HasPrivate()) {
        element("P", c->p);
        element("Q", c->q);
        element("DP", c->dp);
        element("DQ", c->dq);
        element("InverseQ", c->inverseQ);
        element("D", c->d);
    }
    xml += "</RSAKeyValue>";
    return xml;
}

std::optional<std::string> RSAkeyConvert::XmlToPrivateKey(std::string_view xml) {
    std::optional<crypto::RsaKey> key = ReadXml(xml, true);
    // An unread key passes on as an empty der, so one test covers both failures.
    std::optional<std::string> der = key ? key->PrivateDer() : std::nullopt;
    if (!der) return std::nullopt;
    return B64(*der);
}

std::optional<std::string> RSAkeyConvert::XmlToPublicKey(std::string_view xml) {
    std::optional<crypto::RsaKey> key = ReadXml(xml, false);
    std::optional<std::string> der = key ? key->PublicDer() : std::nullopt;
    if (!der) return std::nullopt;
    return B64(*der);
}

std::optional<std::string> RSAkeyConvert::PrivateKeyToXml(std::string_view base64Der) {
    std::optional<std::string> der = lang::Base64Decode(base64Der);
    std::optional<crypto::RsaKey> key = der ? crypto::RsaKey::FromPrivateDer(*der) : std::nullopt;
    if (!key) return std::nullopt;
    return WriteXml(*key);
}

std::optional<std::string> RSAkeyConvert::PublicKeyToXml(std::string_view base64Der) {
    std::optional<std::string> der = lang::Base64Decode(base64Der);
    std::optional<crypto::RsaKey> key = der ? crypto::RsaKey::FromPublicDer(*der) : std::nullopt;
    if (!key) return std::nullopt;
    return WriteXml(*key);
}

}  // namespace game
