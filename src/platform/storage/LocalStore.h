#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/value/Value.h"

namespace platform::storage {

/// The outcome of writing a store to its file.
enum class FlushStatus { Flushed, Failed };

/// A named, persistent record of dynamic values: one JSON file "<name>.json" in a folder
/// (the storage folder unless told otherwise). Typed records keep their class alias through
/// save and load. A flush replaces the file atomically, so a crash never loses the last good
/// save; a file that cannot be read as a record, or is larger than kMaxFileBytes, is kept
/// aside as "<name>.corrupt-<n>.json" and the store starts empty. When it cannot be kept aside
/// the store never writes over it or deletes it: changes stay in memory. While any holder
/// keeps a store, opening the same name gives the same object, so that every part of the
/// program sees one set of values.
class LocalStore {
public:
    /// The largest store file read; a larger one is kept aside unread.
    static constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;

    /// Opens (or makes) the store of a plain name (see isPlainName); nothing, with a log line,
    /// for any other name.
    static std::shared_ptr<LocalStore> getLocal(const std::string& name);
    static std::shared_ptr<LocalStore> getLocal(const std::string& name,
                                                const std::filesystem::path& folder);

    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }

    /// The whole record of keys and values.
    const value::Value& data() const { return data_; }
    /// The value of a key; null when missing.
    const value::Value& get(const std::string& key) const { return data_[key]; }
    bool has(const std::string& key) const { return data_.has(key); }
    /// Sets a key; the same value of the same type again leaves the store unchanged.
    void set(const std::string& key, value::Value v);
    void remove(const std::string& key);
    /// Removes every key and deletes the file.
    void clear();

    /// Writes every key to the file; a failure is logged and leaves the last good file.
    FlushStatus flush();
    /// Writes unsaved changes; the store stays usable.
    FlushStatus close();

    /// Keeps a copy of the file as it is now as "<name>.corrupt-<n>.json", for a caller that
    /// found values it cannot use and is about to write over them. When no copy can be made
    /// the store stops writing, as with a file it could not keep aside.
    bool keepCopyAside(const std::string& reason);
    /// Whether the store writes its file; false while a damaged file it could not keep aside
    /// is in place.
    bool writable() const { return writable_; }

private:
    struct Token {};

public:
    LocalStore(Token, std::string name, std::filesystem::path folder);

private:
    void load();
    void keepAside(const std::string& reason);
    std::optional<std::filesystem::path> freeAsideName() const;
    void removeLeftoverTemporaries();

    std::string name_;
    std::filesystem::path folder_;
    std::filesystem::path file_;
    value::Value data_ = value::Value::record();
    bool dirty_ = false;
    bool writable_ = true;
};

}  // namespace platform::storage
