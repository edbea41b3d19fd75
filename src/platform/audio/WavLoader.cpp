/*
 * Decodes a WAV file held wholly in memory. `parse` walks the chunks, remembers where the format
 * and data bodies lie, and reads them only after the walk, so their order does not matter. Each
 * size is checked before its bytes are used, and every refusal goes through `fail`, which puts the
 * source's name in the text.
 */
#include "platform/audio/WavLoader.h"

#include <fstream>
#include <iterator>

namespace kv {

namespace {
// Least significant byte first: 44 AC 00 00 in hex gives 44100. The top byte is made unsigned
// before the shift so that it does not land in the sign bit of an int.
std::uint32_t u32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Reads exactly four bytes, which the caller must have checked are there.
bool tagIs(const std::uint8_t* p, const char* tag) {
    return std::equal(p, p + 4, tag);
}
} // namespace

ClipLoadResult WavLoader::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {nullptr, "Cannot open the sound file " + file.string()};
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return parse(bytes, file.stem().string(), file.string());
}

ClipLoadResult WavLoader::parse(const std::vector<std::uint8_t>& bytes, std::string name,
                                std::string_view source) {
    auto fail = [&](const std::string& why) {
        return ClipLoadResult{nullptr, "The sound file " + std::string(source) + " " + why};
    };
    if (bytes.size() < 12 || !tagIs(bytes.data(), "RIFF") || !tagIs(bytes.data() + 8, "WAVE"))
        return fail("is not a RIFF/WAVE file");

    const std::uint8_t* fmt = nullptr;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    // Chunks: 4-byte tag, 4-byte size, body padded to an even length.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = u32(chunk + 4);
        // The loop condition guarantees eight bytes from `at`, so this subtraction cannot wrap
        // below zero.
        if (size > bytes.size() - at - 8)
            return fail("has a chunk that runs past the end of the file");
        if (tagIs(chunk, "fmt ")) {
            if (size < 16)
                return fail("has a format chunk shorter than 16 bytes");
            // Points into `bytes`, without a copy. If a tag occurs twice, the later chunk replaces
            // the earlier one.
            fmt = chunk + 8;
        } else if (tagIs(chunk, "data")) {
            data = chunk + 8;
            dataSize = size;
        }
        // An odd body is followed by one padding byte: size 5 moves on by 14. If that byte is
        // absent at the end of the file, `at` passes the end and the loop stops.
        at += 8 + size + (size & 1);
    }
    if (!fmt)
        return fail("has no format chunk");
    if (!data)
        return fail("has no data chunk");

    const std::uint16_t format = u16(fmt);
    const std::uint16_t channels = u16(fmt + 2);
    const std::uint32_t rate = u32(fmt + 4);
    const std::uint16_t bits = u16(fmt + 14);
    if (format != 1)
        return fail("is not PCM (format " + std::to_string(format) + ")");
    if (bits != 16)
        return fail("has " + std::to_string(bits) + "-bit samples; only 16-bit is read");
    if (channels != 1 && channels != 2)
        return fail("has " + std::to_string(channels) + " channels; only mono and stereo are read");
    if (rate < 1000 || rate > 192000)
        return fail("has an unusable sample rate " + std::to_string(rate));
    // The channel check above keeps this from being zero. A stereo frame takes 4 bytes, so 10
    // bytes of data would be refused.
    const std::size_t frameBytes = 2u * channels;
    if (dataSize % frameBytes != 0)
        return fail("has a data chunk that ends inside a sample frame");

    std::vector<float> samples(dataSize / 2);
    // Dividing by 32768 maps -32768 to -1, 16384 to 0.5 and 32767 to just under 1. Stereo samples
    // stay interleaved as in the file.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(static_cast<std::int16_t>(u16(data + 2 * i))) / 32768.0f;
    return {std::make_shared<AudioClip>(std::move(name), static_cast<int>(rate), channels,
                                        std::move(samples)),
            ""};
}

} // namespace kv
