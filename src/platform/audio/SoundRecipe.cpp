/*
 * Parses a JSON recipe, checks its values and mixes its layers into one buffer of samples. `load`
 * reads the file and leaves the rest to `parse`, which validates and renders layer by layer, each
 * adding to the same buffer. The first bad value throws a `RecipeError`, which `parse` turns into
 * a failed result, so no half-built clip gets out.
 */
#include "platform/audio/SoundRecipe.h"

#include "platform/core/NoiseGenerator.h"
#include "platform/scene/ContentFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace kv {

namespace {

// Recipe problems travel as this exception inside the parser only.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Gives the value under `key`, or `fallback` when the key is absent and not required. The fallback
// is not range-checked, so callers must pass a usable one. `path` is the prefix that places the
// key in error messages, such as "layers[2].".
double number(const nlohmann::json& obj, const std::string& key, const std::string& path,
              double fallback, double lo, double hi, bool required = false) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required)
            throw RecipeError(path + key + " is missing");
        return fallback;
    }
    if (!it->is_number())
        throw RecipeError(path + key + " must be a number");
    const double v = it->get<double>();
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(v >= lo && v <= hi)) {
        std::ostringstream s;
        s << path << key << " must be between " << lo << " and " << hi;
        throw RecipeError(s.str());
    }
    return v;
}

enum class Wave { Sine, Square, Saw, Triangle, Noise };

Wave waveOf(const nlohmann::json& layer, const std::string& path) {
    auto it = layer.find("wave");
    if (it == layer.end())
        throw RecipeError(path + "wave is missing");
    // A value that is not a string becomes empty text, matches no wave and ends in the same error
    // as an unknown name.
    const std::string w = it->is_string() ? it->get<std::string>() : "";
    if (w == "sine")
        return Wave::Sine;
    if (w == "square")
        return Wave::Square;
    if (w == "saw")
        return Wave::Saw;
    if (w == "triangle")
        return Wave::Triangle;
    if (w == "noise")
        return Wave::Noise;
    throw RecipeError(path + "wave must be one of sine, square, saw, triangle, noise");
}

// Times are in seconds from the start of the clip, except `attack` and `release`, which are
// durations. `volume` already includes the recipe's master volume.
struct Layer {
    Wave wave;
    double from, to, volume, start, end, attack, release;
};

// Adds the layer to what `out` already holds. Frames from `start` up to but not including `end`
// are touched: 0.5 to 1 s at 8000 frames per second covers frames 4000 to 7999.
void render(const Layer& l, int rate, std::uint32_t seed, std::vector<float>& out) {
    const auto first = static_cast<std::size_t>(l.start * rate);
    const auto last = std::min(out.size(), static_cast<std::size_t>(l.end * rate));
    const double span = std::max(1e-9, l.end - l.start);
    double phase = 0.0;
    NoiseGenerator noise(seed);
    float held = noise.signedUnit();
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i) / rate - l.start;
        const double freq = l.from + (l.to - l.from) * (t / span);
        const double before = phase;
        // The phase is accumulated from frame to frame so that a sweep changes pitch without jumps
        // in the wave. 441 Hz at rate 22050 adds 0.02 per frame, one cycle in 50 frames. `floor`
        // is needed because a step can exceed a whole cycle: 20000 Hz at rate 8000 adds 2.5.
        phase += freq / rate;
        phase -= std::floor(phase);
        float v = 0.0f;
        switch (l.wave) {
        case Wave::Sine:
            v = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
            break;
        case Wave::Square:
            v = phase < 0.5 ? 1.0f : -1.0f;
            break;
        case Wave::Saw:
            v = static_cast<float>(2.0 * phase - 1.0);
            break;
        case Wave::Triangle:
            // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back, crossing zero at 0.25
            // and 0.75.
            v = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
            break;
        case Wave::Noise:
            if (phase < before) // one noise period has passed
                held = noise.signedUnit();
            v = held;
            break;
        }
        double env = 1.0;
        if (l.attack > 0.0 && t < l.attack)
            env = t / l.attack;
        const double left = span - t;
        // Where attack and release overlap, the lower one counts. In a 0.3 s layer with both at
        // 0.2, time 0.18 gives 0.9 for the attack and 0.12 / 0.2 = 0.6 for the release, so 0.6 is
        // used.
        if (l.release > 0.0 && left < l.release)
            env = std::min(env, left / l.release);
        out[i] += static_cast<float>(v * env * l.volume);
    }
}

} // namespace

ClipLoadResult SoundRecipe::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {nullptr, "Cannot open the sound recipe " + file.string()};
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.stem().string(), file.string());
}

ClipLoadResult SoundRecipe::parse(std::string_view json, std::string name,
                                  std::string_view source) {
    const std::string where = "The sound recipe " + std::string(source) + ": ";
    std::string error;
    auto parsed = ContentFiles::parse(json, error);
    if (!parsed)
        return {nullptr, where + "is not valid JSON (" + error + ")"};
    const nlohmann::json& doc = *parsed;
    try {
        if (!doc.is_object())
            throw RecipeError("the top level must be an object");
        // These limits also bound the buffer below: 60 s at 96000 is at most 5,760,000 samples. A
        // fractional sample rate is cut to a whole number.
        const double length = number(doc, "length", "", 0.0, 0.001, 60.0, true);
        const int rate = static_cast<int>(number(doc, "sampleRate", "", 22050, 8000, 96000));
        const double master = number(doc, "volume", "", 1.0, 0.0, 1.0);
        auto layers = doc.find("layers");
        if (layers == doc.end() || !layers->is_array() || layers->empty())
            throw RecipeError("layers must be a non-empty array");

        std::vector<float> samples(static_cast<std::size_t>(length * rate));
        for (std::size_t i = 0; i < layers->size(); ++i) {
            const auto& j = (*layers)[i];
            const std::string path = "layers[" + std::to_string(i) + "].";
            if (!j.is_object())
                throw RecipeError("layers[" + std::to_string(i) + "] must be an object");
            Layer l{};
            l.wave = waveOf(j, path);
            l.from = number(j, "frequency", path, 440.0, 1.0, 20000.0);
            l.to = number(j, "toFrequency", path, l.from, 1.0, 20000.0);
            l.volume = number(j, "volume", path, 1.0, 0.0, 1.0) * master;
            l.start = number(j, "start", path, 0.0, 0.0, length);
            // The lower limit is the layer's own start, so `start` must be read first and a layer
            // cannot end before it begins.
            l.end = number(j, "end", path, length, l.start, length);
            l.attack = number(j, "attack", path, 0.0, 0.0, 60.0);
            l.release = number(j, "release", path, 0.0, 0.0, 60.0);
            // The seed depends on the layer's index alone: layers of one recipe get different
            // seeds, and loading it again gives the same ones.
            render(l, rate, 0x9E3779B9u + static_cast<std::uint32_t>(i) * 7919u, samples);
        }
        // Only the finished mix is clamped. A sum of 1.6 after two layers may still come down to
        // 0.9 through a third at -0.7.
        for (float& s : samples)
            s = std::clamp(s, -1.0f, 1.0f);
        return {std::make_shared<AudioClip>(std::move(name), rate, 1, std::move(samples)), ""};
    } catch (const RecipeError& e) {
        return {nullptr, where + e.what()};
    }
}

} // namespace kv
