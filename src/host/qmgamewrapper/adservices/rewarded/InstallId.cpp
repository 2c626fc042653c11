/*
 * Keeps one random id in local storage and returns it on later calls. The stored text is checked
 * before use, and anything malformed, an empty text included, is replaced by a new id.
 */
#include "host/qmgamewrapper/adservices/rewarded/InstallId.h"

#include <random>

#include "platform/storage/LocalStore.h"

namespace qmgamewrapper::adservices::rewarded {

namespace {

bool wellFormed(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::string InstallId::make() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    while (id.size() < 32) {
        // Each draw yields up to eight digits, lowest four bits first: a draw ending in 0x2F adds
        // "f", then "2". Four draws fill the 32 places.
        uint32_t bits = device();
        for (int i = 0; i < 8 && id.size() < 32; ++i, bits >>= 4)
            id += kDigits[bits & 0xF];
    }
    return id;
}

std::string InstallId::get() {
    auto store = platform::storage::LocalStore::getLocal(STORE);
    if (!store)
        return make();
    const std::string kept = store->get(KEY).asText();
    if (wellFormed(kept))
        return kept;
    const std::string id = make();
    store->set(KEY, id);
    store->flush();
    return id;
}

}  // namespace qmgamewrapper::adservices::rewarded
