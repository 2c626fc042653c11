/*
 * Packs named byte blocks into one file and reads them back under strict checks. The layout is the
 * magic, a 4-byte count, then for each entry a 2-byte name length, the name, a 4-byte size and the
 * bytes. Parsing walks it once from front to back and gives up at the first fault, so a Bundle
 * comes out whole or not at all. Packing writes the same layout, and the two have to change
 * together. Lookups scan the entries that parsing collected.
 */
#include "platform/classic/document/Bundle.h"

#include <set>

#include "platform/storage/PlainName.h"

namespace platform::classic::document {

namespace {

/// Reads little-endian numbers off the front of a byte span, never past its end.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    std::optional<uint32_t> number(int size) {
        // pos_ moves only after this check, so it never passes the end and the subtraction in
        // left() cannot wrap around.
        if (left() < size_t(size))
            return std::nullopt;
        uint32_t v = 0;
        // The lowest byte comes first: the bytes 2, 1 read at size 2 give 2 + 1 * 256 = 258.
        for (int i = 0; i < size; ++i)
            v |= uint32_t(bytes_[pos_ + i]) << (8 * i);
        pos_ += size;
        return v;
    }
    std::optional<std::span<const uint8_t>> take(size_t n) {
        if (left() < n)
            return std::nullopt;
        // The part is a view of the caller's bytes, not a copy; parse copies what it keeps into
        // the entry.
        auto part = bytes_.subspan(pos_, n);
        pos_ += n;
        return part;
    }
    size_t left() const { return bytes_.size() - pos_; }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// The mirror of ByteReader::number: 258 at size 2 is written as the bytes 2, 1.
void put(std::vector<uint8_t>& out, uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

std::optional<Bundle> refuse(std::string* error, std::string why) {
    if (error)
        *error = "not a bundle: " + why;
    return std::nullopt;
}

}  // namespace

std::optional<Bundle> Bundle::parse(std::span<const uint8_t> bytes, std::string* error) {
    ByteReader in(bytes);
    auto magic = in.take(kMagic.size());
    if (!magic || std::string(magic->begin(), magic->end()) != kMagic)
        return refuse(error, "the header is missing");
    auto count = in.number(4);
    if (!count || *count > kMaxEntries)
        return refuse(error, "the entry count is missing or too large");
    Bundle bundle;
    std::set<std::string> seen;
    for (uint32_t i = 0; i < *count; ++i) {
        auto nameLength = in.number(2);
        // A length that is cut off and a name that is cut off both leave `name` empty, so one
        // check covers both.
        auto name = nameLength ? in.take(*nameLength) : std::nullopt;
        if (!name)
            return refuse(error, "entry " + std::to_string(i) + " runs past the end");
        Entry entry{std::string(name->begin(), name->end()), {}};
        if (!storage::isPlainName(entry.name))
            return refuse(error, "entry " + std::to_string(i) + " has a name that is not plain");
        if (!seen.insert(entry.name).second)
            return refuse(error, "\"" + entry.name + "\" stands twice");
        auto size = in.number(4);
        // A size of 0 is valid: take(0) succeeds even at the very end and the entry gets no bytes.
        auto data = size ? in.take(*size) : std::nullopt;
        if (!data)
            return refuse(error, "\"" + entry.name + "\" runs past the end");
        entry.bytes.assign(data->begin(), data->end());
        bundle.entries_.push_back(std::move(entry));
    }
    if (in.left() != 0)
        return refuse(error, "bytes are left over after the last entry");
    return bundle;
}

std::vector<uint8_t> Bundle::pack(const std::vector<Entry>& entries) {
    std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
    put(out, uint32_t(entries.size()), 4);
    for (const auto& e : entries) {
        put(out, uint32_t(e.name.size()), 2);
        out.insert(out.end(), e.name.begin(), e.name.end());
        put(out, uint32_t(e.bytes.size()), 4);
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    }
    return out;
}

// The pointer leads into entries_, so it is good only while this bundle lives and its entries stay
// put.
const Bundle::Entry* Bundle::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name)
            return &e;
    return nullptr;
}

// The bytes are copied unchanged, with no check of their encoding. An entry without bytes gives an
// empty string, which differs from nothing.
std::optional<std::string> Bundle::text(std::string_view name) const {
    const Entry* e = find(name);
    if (!e)
        return std::nullopt;
    return std::string(e->bytes.begin(), e->bytes.end());
}

}  // namespace platform::classic::document
