/*
 * Plays one clip at start through the AudioSource on the same object.
 */
#include "mission/LevelObjectiveSound.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(LevelObjectiveSound) {
    KV_FIELD(Clip);
}

void LevelObjectiveSound::start() {
    AudioSource* source = getComponent<AudioSource>();
    if (!source) {
        Log::error("[LevelObjectiveSound] No AudioSource on " + gameObject().name());
        return;
    }
    // An unset clip is skipped silently, while a missing source is logged as an error.
    if (Clip)
        source->playOneShot(Clip);
}

} // namespace kv
