/*
 * Keeps a named store as one record in memory and one JSON file on disk. getLocal shares one
 * instance per folder and name, and constructing it sweeps leftover temporaries and loads the
 * file. set and remove change data_ and raise dirty_; flush writes the whole record, whether
 * called directly, by close or by the destructor. An unusable saved file is moved aside; if that
 * fails, writable_ turns false and the store no longer changes its file.
 */
#include "platform/storage/LocalStore.h"

#include <map>
#include <system_error>

#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/FileRead.h"
#include "platform/storage/PlainName.h"
#include "platform/value/Json.h"

namespace platform::storage {

namespace fs = std::filesystem;
using runtime::Log;

namespace {

// Stores by folder and name; weak, so a store nobody holds is freed and read afresh.
std::map<std::string, std::weak_ptr<LocalStore>>& openStores() {
    static std::map<std::string, std::weak_ptr<LocalStore>> stores;
    return stores;
}

// Run on each getLocal that accepts its name, so the map does not keep growing with closed stores.
// erase returns the next entry, which keeps the iteration valid.
void forgetClosedStores() {
    auto& stores = openStores();
    for (auto it = stores.begin(); it != stores.end();) {
        it = it->second.expired() ? stores.erase(it) : std::next(it);
    }
}

// Bounds the search for a free name in a folder already full of kept-aside copies.
constexpr int kMaxKeptAside = 1000;

}  // namespace

std::shared_ptr<LocalStore> LocalStore::getLocal(const std::string& name) {
    return getLocal(name, runtime::Folders::storage());
}

std::shared_ptr<LocalStore> LocalStore::getLocal(const std::string& name, const fs::path& folder) {
    // Checked before the name enters a path, so a refused name creates no folder and reads no
    // file.
    if (!isPlainName(name)) {
        Log::debug("LocalStore: refused store name \"" + name + "\"");
        return nullptr;
    }
    std::error_code ec;
    // Made absolute and normalised so that "saves" and "./saves" find the same store; two
    // instances on one file would overwrite each other's changes.
    std::string key = (fs::absolute(folder, ec) / name).lexically_normal().string();
    forgetClosedStores();
    if (auto open = openStores()[key].lock())
        return open;
    auto store = std::make_shared<LocalStore>(Token{}, name, folder);
    openStores()[key] = store;
    return store;
}

// file_ is built from name_ and folder_, so the class must declare it after both.
LocalStore::LocalStore(Token, std::string name, fs::path folder)
    : name_(std::move(name)), folder_(std::move(folder)), file_(folder_ / (name_ + ".json")) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    removeLeftoverTemporaries();
    load();
}

// A failure here is only logged; a caller that needs the status calls close first.
LocalStore::~LocalStore() {
    if (dirty_)
        flush();
}

void LocalStore::set(const std::string& key, value::Value v) {
    // The same value again leaves nothing to write: a start that saves back the defaults it
    // read costs no write of a large save.
    const value::Value& held = data_[key];
    // has(key) makes sure an absent key is stored even if v equals what the lookup gives for it.
    // The type test stores a value that compares equal but has another type.
    if (has(key) && held.type() == v.type() && held == v)
        return;
    data_.set(key, std::move(v));
    dirty_ = true;
}

void LocalStore::remove(const std::string& key) {
    // The erase must stay on the left: with dirty_ first, a store already changed would skip it.
    // The right side keeps an earlier unsaved change marked.
    dirty_ = data_.mutableRecord().fields.erase(key) > 0 || dirty_;
}

void LocalStore::clear() {
    data_ = value::Value::record();
    // The file is deleted at once, so no write is owed. A file that is already missing is no
    // error.
    dirty_ = false;
    if (!writable_)
        return;
    std::error_code ec;
    fs::remove(file_, ec);
    if (ec)
        Log::debug("LocalStore " + name_ + ": cannot delete " + file_.string());
}

FlushStatus LocalStore::flush() {
    if (!writable_)
        return FlushStatus::Failed;
    std::string text;
    try {
        text = value::writeJson(data_, true);
    } catch (const value::JsonDepthError& e) {
        Log::debug("LocalStore " + name_ + ": flush failed: " + e.what());
        return FlushStatus::Failed;
    }
    std::string error;
    if (!writeFileAtomically(file_, text, &error)) {
        Log::debug("LocalStore " + name_ + ": flush failed: " + error);
        return FlushStatus::Failed;
    }
    // Reached only after a successful write; a failed flush leaves dirty_ as it was, so unsaved
    // changes are tried again by close or the destructor.
    dirty_ = false;
    return FlushStatus::Flushed;
}

FlushStatus LocalStore::close() {
    // An unchanged store reports Flushed without touching the disk, even when it is not writable.
    return dirty_ ? flush() : FlushStatus::Flushed;
}

void LocalStore::load() {
    std::error_code ec;
    // An error from exists does not prove the file is missing, so loading goes on and the read
    // decides. Returning here would let a later flush replace a save that is there.
    if (!fs::exists(file_, ec) && !ec)
        return;
    auto content = readWholeFile(file_, kMaxFileBytes);
    if (!content.ok())
        return keepAside("cannot be read (" + content.error + ")");
    std::string error;
    auto parsed = value::parseJson(content.bytes, true, &error);
    if (!parsed)
        return keepAside("is not JSON (" + error + ")");
    if (!parsed->isRecord())
        return keepAside("is not a record");
    data_ = std::move(*parsed);
    // The root is the store itself, never a typed record.
    data_.mutableRecord().classAlias.clear();
}

std::optional<fs::path> LocalStore::freeAsideName() const {
    std::error_code ec;
    // Takes the first unused number: if corrupt-1 exists, the result is corrupt-2. A name that
    // cannot be checked counts as taken, since a rename onto it could replace an older copy.
    for (int n = 1; n <= kMaxKeptAside; ++n) {
        fs::path aside = folder_ / (name_ + ".corrupt-" + std::to_string(n) + ".json");
        if (!fs::exists(aside, ec) && !ec)
            return aside;
    }
    return std::nullopt;
}

void LocalStore::keepAside(const std::string& reason) {
    std::error_code ec;
    auto aside = freeAsideName();
    if (aside)
        fs::rename(file_, *aside, ec);
    if (!aside || ec) {
        // Writing now would replace the only copy of what the player had.
        writable_ = false;
        Log::debug("LocalStore " + name_ + ": the saved file " + reason +
                   " and cannot be kept aside; starting empty and leaving the file as it is, "
                   "changes are not saved");
        return;
    }
    Log::debug("LocalStore " + name_ + ": the saved file " + reason + "; kept as " +
               aside->filename().string() + ", starting empty");
    // Puts a readable file back under the usual name at once, so the next start has one to load.
    flush();
}

// Unlike keepAside, leaves the original in place. False means there is no copy, and the store has
// stopped saving to protect the original.
bool LocalStore::keepCopyAside(const std::string& reason) {
    std::error_code ec;
    auto aside = freeAsideName();
    if (aside)
        fs::copy_file(file_, *aside, fs::copy_options::none, ec);
    if (!aside || ec) {
        writable_ = false;
        Log::debug("LocalStore " + name_ + ": the saved file " + reason +
                   " and no copy of it can be kept; changes are not saved");
        return false;
    }
    Log::debug("LocalStore " + name_ + ": the saved file " + reason + "; a copy is kept as " +
               aside->filename().string());
    return true;
}

void LocalStore::removeLeftoverTemporaries() {
    // A flush cut short by a crash leaves its temporary file behind.
    std::string prefix = "." + file_.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        // Searching at position 0 only makes this a starts-with test. For the store "save" the
        // prefix is ".save.json.tmp-", which must match the pattern writeFileAtomically uses and
        // leaves other stores' files alone.
        if (it->path().filename().string().rfind(prefix, 0) == 0)
            fs::remove(it->path(), ec);
    }
}

}  // namespace platform::storage
