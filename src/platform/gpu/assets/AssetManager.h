#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/gpu/assets/LoadedFile.h"
#include "platform/gpu/texture/Texture.h"
#include "platform/gpu/texture/TextureAtlas.h"
#include "platform/runtime/RunLoop.h"
#include "platform/runtime/WorkerPool.h"

namespace platform::gpu::assets {

/// A sound file as loaded: its bytes, for the sound player to open.
struct SoundAsset {
    std::filesystem::path file;
    std::vector<uint8_t> bytes;
};

/// Loads the files of the application folder and keeps them by name: the file name without
/// its extension ("ui/config.xml" is "config"). Pictures become textures (decoded on
/// background threads), a picture beside an XML atlas description of the same name becomes
/// a texture atlas, XML files and emitter descriptions (.pex) become XML documents, sounds
/// keep their bytes. A file that is missing or cannot be read or decoded is logged by name and
/// skipped; the load still completes.
class AssetManager {
public:
    /// Progress of a load, from 0 to 1; exactly 1 is reported once, when everything is in.
    using Progress = std::function<void(double ratio)>;

    /// root: the folder queued paths are relative to. scaleFactor: pixels per point of the
    /// textures made.
    explicit AssetManager(std::filesystem::path root, double scaleFactor = 1);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    double scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(double factor) { scaleFactor_ = factor; }
    /// Logs each file as it is loaded.
    void setVerbose(bool verbose) { verbose_ = verbose; }
    /// The reader of the XML asset of that name says itself what was wrong with its file and
    /// what it uses instead, so that a start with one bad file logs one line.
    void setReportedByReader(const std::string& name) { reportedByReader_.insert(name); }

    /// Queues a file, or every file of a folder and its sub-folders (in path order). A path
    /// that does not exist is logged and skipped.
    void enqueue(const std::string& relativePath);
    size_t numQueuedAssets() const { return queue_.size(); }
    /// Drops what is queued and not loaded yet; a running load reports nothing more.
    void purgeQueue();

    /// Loads the queue and empties it; progress is reported on the run loop's thread. A load
    /// asked for while one runs is refused with a log line.
    void loadQueue(Progress onProgress);
    bool isLoading() const { return loading_ != nullptr; }

    /// The texture of that name: a picture of its own, else a region of an atlas; null when none.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    /// The textures whose names start with prefix, in name order.
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = {}) const;
    std::vector<std::string> getTextureNames(const std::string& prefix = {}) const;
    std::shared_ptr<TextureAtlas> getTextureAtlas(const std::string& name) const;
    /// The XML document of that name (an .xml or .pex file), or null.
    std::shared_ptr<const pugi::xml_document> getXml(const std::string& name) const;
    std::shared_ptr<const SoundAsset> getSound(const std::string& name) const;
    std::vector<std::string> getSoundNames() const;

    void addTexture(const std::string& name, std::shared_ptr<Texture> texture);
    void addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas);
    void addXml(const std::string& name, std::shared_ptr<pugi::xml_document> xml);
    void addSound(const std::string& name, std::shared_ptr<SoundAsset> sound);

    /// Removes an asset; textures and atlases are disposed when asked.
    void removeTexture(const std::string& name, bool dispose = true);
    void removeTextureAtlas(const std::string& name, bool dispose = true);
    void removeXml(const std::string& name);
    void removeSound(const std::string& name);
    /// Removes and disposes everything, and drops the queue.
    void purge();

    /// The name an asset of a file is known by.
    static std::string assetName(const std::filesystem::path& file);

private:
    struct Load;
    void finishOne(const std::shared_ptr<Load>& load, const std::filesystem::path& file,
                   LoadedFile loaded);
    void store(const std::filesystem::path& file, LoadedFile loaded, Load& load);
    void complete(const std::shared_ptr<Load>& load);
    void enqueueFolder(const std::filesystem::path& folder);

    std::filesystem::path root_;
    double scaleFactor_;
    bool verbose_ = false;
    std::set<std::string> reportedByReader_;
    std::vector<std::filesystem::path> queue_;
    std::shared_ptr<Load> loading_;
    std::unique_ptr<runtime::WorkerPool> pool_;
    runtime::LoopHandle emptyLoadCall_;

    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, std::shared_ptr<TextureAtlas>> atlases_;
    std::map<std::string, std::shared_ptr<pugi::xml_document>> xmls_;
    std::map<std::string, std::shared_ptr<SoundAsset>> sounds_;
};

}  // namespace platform::gpu::assets
