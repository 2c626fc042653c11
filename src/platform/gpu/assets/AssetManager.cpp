/*
 * Turns queued file paths into named textures, atlases, XML documents and sounds. A load takes the
 * whole queue, has a worker pool read each file and decode the pictures, and stores the results as
 * they come back. loading_ marks the running load: a result is stored only while its own load is
 * the current one, so clearing loading_ cuts a load off. Atlas descriptions are set aside until
 * the last file is in, then joined with the picture of the same name.
 */
#include "platform/gpu/assets/AssetManager.h"

#include <algorithm>
#include <thread>

#include "platform/runtime/Log.h"

namespace platform::gpu::assets {

namespace fs = std::filesystem;
using runtime::Log;

namespace {

enum class Kind { Picture, Xml, Sound, Unknown };

// Goes by the extension alone, in any letter case, so "Hero.PNG" is a picture. loadQueue asks for
// decoding by this answer and store picks the map by it, so the two must agree.
Kind kindOf(const fs::path& file) {
    auto ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg")
        return Kind::Picture;
    if (ext == ".xml" || ext == ".pex" || ext == ".fnt")
        return Kind::Xml;
    if (ext == ".wav" || ext == ".mp3" || ext == ".ogg")
        return Kind::Sound;
    return Kind::Unknown;
}

// hardware_concurrency may return 0 when the number is not known; the clamp makes that 1, and a
// machine with 16 threads gets 4.
unsigned workerCount() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

// The old asset leaves the map but is not disposed, so whoever still holds it can go on using it.
template <class Map>
void replace(Map& map, const std::string& name, typename Map::mapped_type value) {
    if (map.count(name))
        Log::debug("AssetManager: '" + name + "' replaces an asset of the same name");
    map[name] = std::move(value);
}

}  // namespace

// Kept by loading_ while the load runs; results on their way from the pool hold it weakly.
struct AssetManager::Load {
    size_t total = 0;
    size_t done = 0;
    Progress progress;
    // Atlas descriptions wait for the load's end, when their pictures are in too.
    std::map<std::string, std::string> atlasXml;
};

AssetManager::AssetManager(fs::path root, double scaleFactor)
    : root_(std::move(root)), scaleFactor_(scaleFactor) {}

AssetManager::~AssetManager() = default;

// Only the last extension goes and folders do not count: "a.b.png" is "a.b", while "ui/icon.png"
// and "hud/icon.png" are both "icon".
std::string AssetManager::assetName(const fs::path& file) {
    return file.stem().string();
}

void AssetManager::enqueue(const std::string& relativePath) {
    fs::path path = root_ / relativePath;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        enqueueFolder(path);
    } else if (fs::is_regular_file(path, ec)) {
        queue_.push_back(path);
    } else {
        Log::debug("AssetManager: [WARNING] '" + relativePath + "' does not exist; skipped");
    }
}

void AssetManager::enqueueFolder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec))
            files.push_back(it->path());
    }
    if (ec)
        Log::debug("AssetManager: [WARNING] folder '" + folder.string() + "': " + ec.message());
    // Directory iteration has no fixed order, so sorting gives the same queue for the same files.
    // Files found before an iteration error are still queued.
    std::sort(files.begin(), files.end());
    queue_.insert(queue_.end(), files.begin(), files.end());
}

// With loading_ cleared, a late result fails the check in loadQueue, and the cancel stops an empty
// load that has not reported yet. The next load with files makes a new pool.
void AssetManager::purgeQueue() {
    queue_.clear();
    loading_.reset();
    pool_.reset();
    emptyLoadCall_.cancel();
}

void AssetManager::loadQueue(Progress onProgress) {
    if (loading_) {
        Log::debug("AssetManager: [WARNING] a load is running; loadQueue ignored");
        return;
    }
    auto* loop = runtime::RunLoop::current();
    if (!loop) {
        Log::debug("AssetManager: [ERROR] no run loop; nothing loaded");
        return;
    }
    auto load = std::make_shared<Load>();
    load->progress = std::move(onProgress);
    load->total = queue_.size();
    loading_ = load;
    auto files = std::move(queue_);
    queue_.clear();
    if (files.empty()) {
        // An empty load also reports from the loop, so that onProgress does not run inside
        // loadQueue itself.
        emptyLoadCall_ = loop->callLater(0, [this, load] { complete(load); });
        return;
    }
    if (!pool_)
        pool_ = std::make_unique<runtime::WorkerPool>(*loop, workerCount());
    // Weak, so that pending results do not keep a purged load alive. Comparing with loading_ also
    // turns away an older load's results once a new one runs.
    std::weak_ptr<Load> weak = load;
    for (const auto& file : files) {
        bool decode = kindOf(file) == Kind::Picture;
        auto work = [file, decode] { return loadFile(file, decode); };
        // The pool lives inside this manager and drops what it has not delivered when it goes,
        // so `this` is alive when a result arrives.
        auto deliver = [this, weak, file](LoadedFile loaded) {
            if (auto l = weak.lock(); l && l == loading_)
                finishOne(l, file, std::move(loaded));
        };
        pool_->run<LoadedFile>(std::move(work), std::move(deliver)).release();
    }
}

// Failed files count as done too, or done would not reach total and the load would not end. With 4
// files this reports 0.25, 0.5 and 0.75, and leaves the final 1 to complete.
void AssetManager::finishOne(const std::shared_ptr<Load>& load, const fs::path& file,
                             LoadedFile loaded) {
    if (!loaded.ok())
        Log::debug("AssetManager: [ERROR] '" + file.filename().string() + "' " + loaded.error +
                   "; skipped");
    else
        store(file, std::move(loaded), *load);
    ++load->done;
    if (load->done < load->total) {
        if (load->progress)
            load->progress(double(load->done) / double(load->total));
        return;
    }
    complete(load);
}

void AssetManager::store(const fs::path& file, LoadedFile loaded, Load& load) {
    const std::string name = assetName(file);
    if (verbose_)
        Log::debug("AssetManager: loaded '" + name + "' from " + file.filename().string());
    switch (kindOf(file)) {
        case Kind::Picture:
            // The picture is there because loadQueue asked for decoding by the same kindOf test.
            // The scale factor is read now, so changing it during a load affects only pictures
            // stored afterwards.
            replace(textures_, name,
                    Texture::fromPixelBuffer(std::move(*loaded.picture), false, scaleFactor_));
            return;
        case Kind::Xml: {
            auto doc = std::make_shared<pugi::xml_document>();
            auto parsed = doc->load_buffer(loaded.bytes.data(), loaded.bytes.size());
            if (!parsed) {
                if (!reportedByReader_.count(name))
                    Log::debug("AssetManager: [ERROR] '" + file.filename().string() +
                               "' is not valid XML (" + parsed.description() + "); skipped");
                return;
            }
            // The root element decides, not the extension. The text is kept because complete
            // builds the atlas from text, not from this document.
            if (std::string(doc->document_element().name()) == "TextureAtlas")
                load.atlasXml[name].assign(loaded.bytes.begin(), loaded.bytes.end());
            else
                replace(xmls_, name, std::move(doc));
            return;
        }
        case Kind::Sound:
            replace(sounds_, name,
                    std::make_shared<SoundAsset>(SoundAsset{file, std::move(loaded.bytes)}));
            return;
        case Kind::Unknown:
            Log::debug("AssetManager: [WARNING] '" + file.filename().string() +
                       "' is of no known kind; skipped");
            return;
    }
}

// Pairs by asset name alone: the description "hero" takes the picture "hero", which may also come
// from an earlier load or from addTexture.
void AssetManager::complete(const std::shared_ptr<Load>& load) {
    for (auto& [name, xml] : load->atlasXml) {
        auto picture = textures_.find(name);
        if (picture == textures_.end()) {
            Log::debug("AssetManager: [ERROR] atlas '" + name + "' has no picture; skipped");
            continue;
        }
        replace(atlases_, name, std::make_shared<TextureAtlas>(picture->second, xml));
        // Erased only after picture->second has been read. The whole sheet is then no longer a
        // texture of its own, only part of the atlas.
        textures_.erase(picture);
    }
    // Cleared before the callback, so that it sees isLoading() false and may start the next load.
    // The caller's own pointer keeps the Load alive until the end.
    loading_.reset();
    if (load->progress)
        load->progress(1.0);
}

std::shared_ptr<Texture> AssetManager::getTexture(const std::string& name) const {
    if (auto it = textures_.find(name); it != textures_.end())
        return it->second;
    for (const auto& [atlasName, atlas] : atlases_) {
        if (auto t = atlas->getTexture(name))
            return t;
    }
    return nullptr;
}

std::vector<std::string> AssetManager::getTextureNames(const std::string& prefix) const {
    std::vector<std::string> names;
    // The map is sorted, so names with the prefix stand together from lower_bound on. An empty
    // prefix matches every name.
    for (auto it = textures_.lower_bound(prefix);
         it != textures_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        names.push_back(it->first);
    for (const auto& [atlasName, atlas] : atlases_) {
        auto more = atlas->getNames(prefix);
        names.insert(names.end(), more.begin(), more.end());
    }
    std::sort(names.begin(), names.end());
    // unique removes only neighbours, hence the sort first. A name held both as a picture and in
    // an atlas is then listed once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::shared_ptr<Texture>> AssetManager::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    for (const auto& name : getTextureNames(prefix))
        out.push_back(getTexture(name));
    return out;
}

std::shared_ptr<TextureAtlas> AssetManager::getTextureAtlas(const std::string& name) const {
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second;
}

std::shared_ptr<const pugi::xml_document> AssetManager::getXml(const std::string& name) const {
    auto it = xmls_.find(name);
    return it == xmls_.end() ? nullptr : it->second;
}

std::shared_ptr<const SoundAsset> AssetManager::getSound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second;
}

std::vector<std::string> AssetManager::getSoundNames() const {
    std::vector<std::string> names;
    for (const auto& [name, sound] : sounds_)
        names.push_back(name);
    return names;
}

void AssetManager::addTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    replace(textures_, name, std::move(texture));
}

void AssetManager::addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas) {
    replace(atlases_, name, std::move(atlas));
}

void AssetManager::addXml(const std::string& name, std::shared_ptr<pugi::xml_document> xml) {
    replace(xmls_, name, std::move(xml));
}

void AssetManager::addSound(const std::string& name, std::shared_ptr<SoundAsset> sound) {
    replace(sounds_, name, std::move(sound));
}

void AssetManager::removeTexture(const std::string& name, bool dispose) {
    auto it = textures_.find(name);
    if (it == textures_.end())
        return;
    if (dispose)
        it->second->dispose();
    textures_.erase(it);
}

void AssetManager::removeTextureAtlas(const std::string& name, bool dispose) {
    auto it = atlases_.find(name);
    if (it == atlases_.end())
        return;
    if (dispose)
        it->second->dispose();
    atlases_.erase(it);
}

void AssetManager::removeXml(const std::string& name) {
    xmls_.erase(name);
}

void AssetManager::removeSound(const std::string& name) {
    sounds_.erase(name);
}

// The queue and the running load go first, so that no late result can refill the maps. Names in
// reportedByReader_ stay.
void AssetManager::purge() {
    purgeQueue();
    for (auto& [name, texture] : textures_)
        texture->dispose();
    for (auto& [name, atlas] : atlases_)
        atlas->dispose();
    textures_.clear();
    atlases_.clear();
    xmls_.clear();
    sounds_.clear();
}

}  // namespace platform::gpu::assets
