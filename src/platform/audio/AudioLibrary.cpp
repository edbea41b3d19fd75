/*
 * Turns one folder, without its subfolders, into registered clips. Paths are collected and sorted
 * first, then each goes to the loader its extension calls for; other extensions are passed over
 * without a message.
 */
#include "platform/audio/AudioLibrary.h"

#include "platform/audio/SoundRecipe.h"
#include "platform/audio/WavLoader.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace kv {

int AudioLibrary::loadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (std::error_code fileError; entry.is_regular_file(fileError))
            files.push_back(entry.path());
    // A folder that cannot be opened leaves the loop above with nothing to visit and its reason in
    // `ec`.
    if (ec) {
        Log::error("Cannot read the sound folder " + folder.string() + ": " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end()); // same order, same log, on every machine
    int loaded = 0;
    for (const auto& file : files) {
        ClipLoadResult result;
        if (file.extension() == ".json")
            result = SoundRecipe::load(file);
        else if (file.extension() == ".wav")
            result = WavLoader::load(file);
        else
            continue;
        if (!result) {
            Log::error(result.error);
            continue;
        }
        // A name already registered is replaced: with beep.json and beep.wav the recording, sorted
        // later, wins, yet both are counted.
        Assets::add<AudioClip>(result.clip->name(), result.clip);
        ++loaded;
    }
    return loaded;
}

} // namespace kv
