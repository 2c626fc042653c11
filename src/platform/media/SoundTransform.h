#pragma once

namespace platform::media {

/// How loud a sound plays and where it stands between the speakers.
struct SoundTransform {
    /// 0 is silent, 1 full volume.
    double volume = 1.0;
    /// -1 is fully left, 0 centred, 1 fully right.
    double pan = 0.0;

    /// The same transform with both values inside their ranges; a value that is not a number
    /// becomes silence and the centre.
    SoundTransform clamped() const;
};

}  // namespace platform::media
