/*
 * Turns a packed bundle into a ready display tree in stages: unpack, parse the JSON description,
 * check the stage settings, then hand the root to DocumentReader. Faults inside the description
 * travel as exceptions and are turned into an error text at the end of read, so callers only see
 * an empty result. Loading from an address adds the file access and puts the address in front of
 * the reason.
 */
#include "platform/classic/document/Document.h"

#include "platform/classic/document/DocumentReader.h"
#include "platform/storage/Files.h"

namespace platform::classic::document {

namespace {

constexpr int kMaxStageSide = 8192;

std::optional<Document> refuse(std::string* error, const std::string& why) {
    if (error)
        *error = why;
    return std::nullopt;
}

// Throws instead of returning an error, so it belongs inside the try block of read. The number has
// to be written as an integer: 800 passes, 800.0 does not.
int side(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer() || it->get<int64_t>() < 1 ||
        it->get<int64_t>() > kMaxStageSide)
        throw DocumentError(std::string(key) + ": needs a whole number of 1 to " +
                            std::to_string(kMaxStageSide));
    return static_cast<int>(it->get<int64_t>());
}

}  // namespace

std::optional<Document> Document::read(std::span<const uint8_t> bytes, std::string* error) {
    auto bundle = Bundle::parse(bytes, error);
    if (!bundle)
        return std::nullopt;
    auto description = bundle->text(kDescription);
    if (!description)
        return refuse(error, "not a document: the bundle has no " + std::string(kDescription));
    // The false turns off parse exceptions; bad JSON comes back as a discarded value, tested next.
    auto j = nlohmann::json::parse(*description, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return refuse(error, std::string(kDescription) + " is not a JSON object");
    try {
        // value() falls back only when the key is absent. A value of the wrong type, such as a
        // number for "format", throws a JSON exception that is caught below.
        if (j.value("format", "") != "moss-lantern-document" || j.value("version", 0) != 1)
            throw DocumentError("format: not a version 1 moss-lantern-document");
        Document doc;
        doc.width = side(j, "width");
        doc.height = side(j, "height");
        auto rate = j.find("frameRate");
        // An absent rate keeps the default of 24, but an explicit null is refused here, unlike in
        // DocumentReader, where null counts as absent.
        if (rate != j.end()) {
            if (!rate->is_number() || rate->get<double>() < 1 || rate->get<double>() > 120)
                throw DocumentError("frameRate: needs a number of 1 to 120");
            doc.frameRate = rate->get<double>();
        }
        auto root = j.find("root");
        if (root == j.end())
            throw DocumentError("root: is missing");
        DocumentReader reader(*bundle, doc.frameRate);
        doc.root = std::dynamic_pointer_cast<Group>(reader.node(*root, "root", 0));
        if (!doc.root)
            throw DocumentError("root: is neither a group nor a movie");
        // The reader holds a reference to the bundle, so the bundle may be moved away only after
        // the whole tree is built.
        doc.files = std::move(*bundle);
        return doc;
    } catch (const DocumentError& e) {
        return refuse(error, std::string(kDescription) + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        return refuse(error, std::string(kDescription) + ": " + e.what());
    }
}

std::optional<Document> Document::load(std::string_view address, std::string* error) {
    auto bytes = storage::Files::readBytes(address);
    if (!bytes)
        return refuse(error, "cannot read " + std::string(address));
    auto doc = read(*bytes, error);
    if (!doc && error)
        *error = std::string(address) + ": " + *error;
    return doc;
}

}  // namespace platform::classic::document
