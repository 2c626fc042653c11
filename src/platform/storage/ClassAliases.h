#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "platform/value/Value.h"

namespace platform::storage {

/// The process's registry of class aliases for typed records. A store keeps every record's
/// alias through save and load; a caller that registers an alias with a decoder can turn a
/// loaded record back into its own C++ type. Used on the loop thread only.
class ClassAliases {
public:
    /// Builds the caller's object from a record of its alias.
    using Decoder = std::function<std::any(const value::Value&)>;

    /// Registers an alias; a later registration of the same alias replaces the decoder.
    static void registerClassAlias(const std::string& alias, Decoder decoder = {});
    static bool isRegistered(const std::string& alias);
    /// Forgets every alias (tests start from a clean registry).
    static void clear();

    /// The decoded object of a record whose alias has a decoder; empty otherwise.
    static std::any decode(const value::Value& record);

    /// The decoded object as T; nothing when the record has no decoder or it made another type.
    template <class T>
    static std::optional<T> decodeAs(const value::Value& record) {
        std::any object = decode(record);
        if (auto* typed = std::any_cast<T>(&object))
            return std::move(*typed);
        return std::nullopt;
    }
};

}  // namespace platform::storage
