#include "platform/media/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/media/SoundMixer.h"
#include "platform/media/WavCheck.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"

namespace platform::media {

using runtime::Log;

std::shared_ptr<Sound> Sound::fromBytes(std::span<const uint8_t> bytes, std::string name) {
    // Checked with or without a device, so that a bad file is told the same way on either.
    if (WavCheck::isWav(bytes)) {
        if (auto why = WavCheck::fault(bytes); !why.empty()) {
            Log::debug("Sound: [ERROR] \"" + name + "\" is a damaged WAVE file: " + why);
            return nullptr;
        }
    }
    auto& mixer = SoundMixer::shared();
    if (!mixer.available())
        return std::make_shared<Sound>(Made{}, nullptr, std::move(name), 0.0);
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        Log::debug("Sound: \"" + name + "\" is too large to decode");
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Closed here rather than by the decoder, which forgets to on some failures.
    Mix_Chunk* decoded = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
    if (source)
        SDL_RWclose(source);
    if (!decoded) {
        Log::debug("Sound: cannot decode \"" + name + "\": " + Mix_GetError());
        return nullptr;
    }
    std::shared_ptr<Mix_Chunk> chunk(decoded, Mix_FreeChunk);
    double lengthMs = chunk->alen / mixer.bytesPerMs();
    return std::make_shared<Sound>(Made{}, std::move(chunk), std::move(name), lengthMs);
}

std::shared_ptr<Sound> Sound::load(std::string_view address) {
    auto bytes = storage::Files::readBytes(address);
    if (!bytes)
        return nullptr;
    return fromBytes(*bytes, std::string(address));
}

Sound::Sound(Made, std::shared_ptr<Mix_Chunk> chunk, std::string name, double lengthMs)
    : chunk_(std::move(chunk)), name_(std::move(name)), lengthMs_(lengthMs) {}

std::shared_ptr<Mix_Chunk> Sound::chunkFrom(double startTime) const {
    const auto& mixer = SoundMixer::shared();
    // Also refuses a sound without samples, whose play the mixer would never end.
    double bytes = startTime * mixer.bytesPerMs();
    if (bytes >= chunk_->alen)
        return nullptr;
    if (bytes == 0)
        return chunk_;
    auto frame = static_cast<Uint32>(mixer.frameBytes());
    auto offset = static_cast<Uint32>(bytes) / frame * frame;
    // A view into the whole sound's samples, which it keeps alive.
    Mix_Chunk* tail = Mix_QuickLoad_RAW(chunk_->abuf + offset, chunk_->alen - offset);
    if (!tail)
        return nullptr;
    return std::shared_ptr<Mix_Chunk>(tail, [whole = chunk_](Mix_Chunk* c) { Mix_FreeChunk(c); });
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops,
                                          const SoundTransform& transform) const {
    if (!chunk_)
        return nullptr;
    double start = std::isnan(startTime) ? 0.0 : std::max(0.0, startTime);
    auto chunk = chunkFrom(start);
    if (!chunk) {
        Log::debug("Sound: \"" + name_ + "\" has nothing to play from " + std::to_string(start) +
                   " ms");
        return nullptr;
    }
    // The caller's code file owns the play, so that unloading a module stops its sounds.
    return SoundChannel::start(std::move(chunk), start, lengthMs_, std::max(loops, 0), transform,
                               SoundMixer::codeFileOf(__builtin_return_address(0)));
}

}  // namespace platform::media
