/*
 * Keeps one process-wide map from alias to decoder, in which decode looks up a record's alias to
 * build the caller's object.
 */
#include "platform/storage/ClassAliases.h"

#include <map>

namespace platform::storage {

namespace {
std::map<std::string, ClassAliases::Decoder>& registry() {
    static std::map<std::string, ClassAliases::Decoder> aliases;
    return aliases;
}
}  // namespace

void ClassAliases::registerClassAlias(const std::string& alias, Decoder decoder) {
    registry()[alias] = std::move(decoder);
}

bool ClassAliases::isRegistered(const std::string& alias) {
    return registry().count(alias) > 0;
}

void ClassAliases::clear() {
    registry().clear();
}

std::any ClassAliases::decode(const value::Value& record) {
    if (!record.isRecord())
        return {};
    auto it = registry().find(record.asRecord().classAlias);
    // An alias registered without a decoder is found here but holds an empty function, and calling
    // that would throw.
    if (it == registry().end() || !it->second)
        return {};
    return it->second(record);
}

}  // namespace platform::storage
