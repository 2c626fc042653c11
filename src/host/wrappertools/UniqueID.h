#pragma once

#include <string>

namespace wrappertools {

/// The device's own identifier when no extension gives one, and the fixed-form hash that
/// stands for a raw identifier.
class UniqueID {
public:
    static constexpr const char* FILE_NAME = ".uniqid";
    /// Random numbers are joined until the new id holds at least this many characters.
    static constexpr size_t MIN_LENGTH = 128;

    /// The hardware address of the first active interface that sits on no other; else the id
    /// kept in ".uniqid" in application storage; else a new random id, kept there.
    static std::string getUniqueID();

    /// The CRC-32 of the id's UTF-8 bytes, "-", and their Adler-32, each as 8 upper-case hex
    /// digits: 17 characters in all.
    static std::string hash(const std::string& rawId);

private:
    static std::string newRandomID();
};

}  // namespace wrappertools
