#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The seal of a backup file: an HMAC-SHA256 over every byte that backup wrote before it, keyed with a
// key derived from the administrator's password of the settings (PBKDF2-HMAC-SHA256 over a random salt
// with a recorded iteration count, both in the file's first line). Only who knows that password can
// make a file that restore accepts; it does not hide the file's contents (the file's mode does).
namespace crk::admin {

inline constexpr unsigned sealIterations = 600000;
// A restore refuses a count outside these bounds before it derives anything: the count is read from a
// file not yet proven, and a huge one would only hold the restore up.
inline constexpr unsigned sealIterationsMin = 1000;
inline constexpr unsigned sealIterationsMax = 10000000;

struct SealKey {
    std::string salt; // hex
    unsigned iterations{sealIterations};
    std::array<unsigned char, 32> key{};
};

// A new key with a fresh random salt.
SealKey newSealKey(const std::string& password);
// The key of a file, from its salt and count.
SealKey sealKey(const std::string& password, const std::string& salt, unsigned iterations);

// The last line of a sealed file: "crkorlan-mac<TAB><64 hex digits><LF>".
inline constexpr std::size_t sealTrailerSize = 12 + 1 + 64 + 1;

class Sealer {
public:
    explicit Sealer(const SealKey& key);
    ~Sealer();
    Sealer(const Sealer&) = delete;
    Sealer& operator=(const Sealer&) = delete;

    void update(std::string_view bytes);
    // The trailer line over everything updated so far.
    std::string trailer();
    // Whether the trailer (as read from the file) is the one over everything updated so far; compared
    // in constant time.
    bool matches(std::string_view trailerLine);

private:
    struct State;
    State* state_;
};

} // namespace crk::admin
