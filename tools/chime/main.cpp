// zamfor-chime OUTPUT.wav
// Writes the start-up sound: two soft bell notes a fifth apart, 8-bit mono
// PCM at 11025 Hz, a little under a second, so it stays a few kilobytes.
// The output is committed as resources/Quellon.wav.
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kRate = 11025;
constexpr double kSeconds = 0.8;
constexpr double kPi = 3.14159265358979323846;

struct Note {
    double start;      // seconds
    double frequency;  // Hz
    double level;
};

// E5 then B5: a rising fifth sounds like "ready" without being a fanfare.
constexpr Note kNotes[] = {{0.0, 659.26, 0.55}, {0.14, 987.77, 0.45}};

// A bell's partials: the fundamental, a soft octave and a faint twelfth,
// the higher ones dying sooner.
struct Partial {
    double ratio;
    double level;
    double decay;  // seconds to fall to 1/e
};
constexpr Partial kPartials[] = {{1.0, 1.0, 0.28}, {2.0, 0.35, 0.14}, {3.0, 0.12, 0.08}};

double Sample(double t) {
    double value = 0.0;
    for (const Note& note : kNotes) {
        const double local = t - note.start;
        if (local < 0.0) continue;
        const double attack = std::min(1.0, local / 0.006);  // no click at the onset
        for (const Partial& p : kPartials)
            value += note.level * p.level * attack * std::exp(-local / p.decay) *
                     std::sin(2.0 * kPi * note.frequency * p.ratio * local);
    }
    // The last 60 ms fade to silence so the file ends without a click.
    const double tail = kSeconds - t;
    if (tail < 0.06) value *= std::max(0.0, tail / 0.06);
    return value;
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, uint16_t(v));
    Put16(out, uint16_t(v >> 16));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zamfor-chime OUTPUT.wav\n");
        return 2;
    }
    const int count = int(kSeconds * kRate);
    std::vector<uint8_t> samples;
    samples.reserve(size_t(count));
    uint32_t seed = 12345;  // fixed: the committed file must not change between runs
    for (int i = 0; i < count; ++i) {
        // Triangular dither hides the 8-bit steps in the quiet tail.
        seed = seed * 1664525u + 1013904223u;
        const double a = double(seed >> 8) / double(1u << 24);
        seed = seed * 1664525u + 1013904223u;
        const double b = double(seed >> 8) / double(1u << 24);
        const double value = 128.0 + 127.0 * Sample(double(i) / kRate) + (a - b);
        samples.push_back(uint8_t(std::lround(std::clamp(value, 0.0, 255.0))));
    }

    const size_t pad = samples.size() % 2;  // chunks are word-aligned
    std::vector<uint8_t> file;
    PutTag(file, "RIFF");
    Put32(file, uint32_t(36 + samples.size() + pad));
    PutTag(file, "WAVE");
    PutTag(file, "fmt ");
    Put32(file, 16);
    Put16(file, 1);  // PCM
    Put16(file, 1);  // mono
    Put32(file, kRate);
    Put32(file, kRate);  // bytes per second
    Put16(file, 1);      // block align
    Put16(file, 8);      // bits per sample
    PutTag(file, "data");
    Put32(file, uint32_t(samples.size()));
    file.insert(file.end(), samples.begin(), samples.end());
    if (pad) file.push_back(0);

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return out ? 0 : 1;
}
