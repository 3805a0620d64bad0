/*
 * Derives a key from a password and uses it to compute or check the closing line of a backup file.
 * newSealKey picks a random salt and hands it to sealKey, which can also be called directly with a
 * recorded salt and count. A Sealer then takes the bytes through update in file order. Both
 * trailer and matches finish the MAC, so one of them is called, once, after the last update.
 */
#include "admin/backup_seal.h"

#include "dbclient/error.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace crk::admin {

namespace {

constexpr std::string_view trailerTag = "crkorlan-mac\t";

std::string hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

} // namespace

SealKey sealKey(const std::string& password, const std::string& salt, unsigned iterations) {
    SealKey key;
    key.salt = salt;
    key.iterations = iterations;
    // The salt goes in as its hex text, 32 characters for 16 random bytes, and is not decoded
    // first; changing that would give existing files another key.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          static_cast<int>(iterations), EVP_sha256(), static_cast<int>(key.key.size()),
                          key.key.data()) != 1) {
        throw std::runtime_error("PBKDF2");
    }
    return key;
}

SealKey newSealKey(const std::string& password) {
    unsigned char salt[16];
    if (RAND_bytes(salt, sizeof salt) != 1) {
        throw std::runtime_error("RAND_bytes");
    }
    return sealKey(password, hex(salt, sizeof salt), sealIterations);
}

struct Sealer::State {
    EVP_MAC* mac{nullptr};
    EVP_MAC_CTX* context{nullptr};
    ~State() {
        EVP_MAC_CTX_free(context);
        EVP_MAC_free(mac);
    }
};

Sealer::Sealer(const SealKey& key) : state_(new State) {
    char digest[] = "SHA256";
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                     OSSL_PARAM_construct_end()};
    state_->mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    state_->context = state_->mac ? EVP_MAC_CTX_new(state_->mac) : nullptr;
    if (state_->context == nullptr ||
        EVP_MAC_init(state_->context, key.key.data(), key.key.size(), parameters) != 1) {
        // A constructor that throws does not run its class's destructor, so the state is freed
        // here; both OpenSSL free functions accept null.
        delete state_;
        throw std::runtime_error("HMAC");
    }
}

Sealer::~Sealer() {
    delete state_;
}

void Sealer::update(std::string_view bytes) {
    EVP_MAC_update(state_->context, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Sealer::trailer() {
    unsigned char mac[EVP_MAX_MD_SIZE];
    std::size_t size = 0;
    EVP_MAC_final(state_->context, mac, &size, sizeof mac);
    // 13 characters of tag, 64 hex digits for the 32-byte MAC and a line feed make 78, which is
    // sealTrailerSize.
    return std::string(trailerTag) + hex(mac, size) + "\n";
}

bool Sealer::matches(std::string_view trailerLine) {
    const auto expected = trailer();
    // The length comes first because CRYPTO_memcmp reads expected.size() bytes from both sides.
    return trailerLine.size() == expected.size() &&
           CRYPTO_memcmp(trailerLine.data(), expected.data(), expected.size()) == 0;
}

} // namespace crk::admin
