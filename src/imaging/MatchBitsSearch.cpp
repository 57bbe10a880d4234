#include "imaging/SearchEngines.h"

#if ZAMFOR_SEARCH_SSE2

#include <immintrin.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "imaging/Colour.h"

namespace zamfor::detail {

namespace {

// Above this many colours the bitmaps cost more than they save.
constexpr size_t kMaxBitmapColours = 16;

// The search over match bitmaps. Templates are cut from flat-coloured game
// pictures and hold a handful of distinct colours, so one pass over the
// haystack can record, per template colour, which pixels match it: one bit
// per pixel. A candidate then costs a few shifts and popcounts per template
// row, and 64 neighbouring candidates can be ruled out at once.

struct TemplateColour {
    ColorRef colour = 0;
    // Per channel (b, g, r): a value v matches when uint8_t(v - lo) <= span.
    uint8_t lo[3] = {}, span[3] = {};
    bool never = false;  // negative tolerance
    int32_t pixels = 0;  // in the template
    int64_t hits = 0;    // matching haystack pixels
};

TemplateColour MakeTemplateColour(ColorRef c, int32_t tolerance) {
    TemplateColour tc;
    tc.colour = c;
    tc.never = tolerance < 0;
    const int t = std::clamp(tolerance, 0, 255);
    const int channel[3] = {BlueOf(c), GreenOf(c), RedOf(c)};
    for (int k = 0; k < 3; ++k) {
        const int lo = std::max(0, channel[k] - t), hi = std::min(255, channel[k] + t);
        tc.lo[k] = uint8_t(lo);
        tc.span[k] = uint8_t(hi - lo);
    }
    return tc;
}

// One bit per haystack pixel and template colour; bit x % 64 of word x / 64
// of a row is pixel x. Rows carry one spare zero word so that 64 bits can be
// read from any pixel of the row. The builders write every word.
struct MatchBits {
    // Probing four groups of candidates at once reads up to three words past
    // a row, and so past the last one.
    static constexpr size_t kSpareWords = 4;
    int32_t wordsPerRow = 0;
    int32_t height = 0;
    size_t plane = 0;  // words per colour
    std::unique_ptr<uint64_t[]> storage;
    const uint64_t* words = nullptr;
    std::vector<uint8_t> rowHit;  // per colour and row: any pixel matches

    MatchBits(int32_t width, int32_t h, size_t colours)
        : wordsPerRow(width / 64 + 2), height(h), plane(size_t(wordsPerRow) * size_t(h)),
          storage(new uint64_t[plane * colours + kSpareWords]), words(storage.get()), rowHit(size_t(h) * colours) {
        std::fill_n(storage.get() + plane * colours, kSpareWords, 0);
    }
    uint64_t* Row(size_t colour, int32_t y) { return storage.get() + colour * plane + size_t(y) * wordsPerRow; }
};

// Row buffers of the three channels, long enough for whole vectors past the
// last pixel.
struct ChannelRows {
    std::vector<uint8_t> b, g, r;
    explicit ChannelRows(int32_t width) {
        const size_t n = (size_t(width) + 63) / 64 * 64 + 64;
        b.assign(n, 0);
        g.assign(n, 0);
        r.assign(n, 0);
    }
};

void SplitChannelsScalar(const uint8_t* p, int32_t from, int32_t width, ChannelRows& rows) {
    for (int32_t x = from; x < width; ++x) {
        rows.b[x] = p[3 * x];
        rows.g[x] = p[3 * x + 1];
        rows.r[x] = p[3 * x + 2];
    }
}

// Stores a row's words and counts their hits. The bits past the last pixel
// are cleared: the zero padding of the channel rows may have matched.
inline __attribute__((always_inline)) void FinishRow(TemplateColour& colour, uint64_t* row, int32_t width,
                                                     int32_t wordsPerRow, uint8_t& rowHit) {
    const int32_t used = (width + 63) / 64;
    if (width % 64 != 0) row[used - 1] &= (uint64_t(1) << (width % 64)) - 1;
    for (int32_t k = used; k < wordsPerRow; ++k) row[k] = 0;
    if (colour.never) std::fill_n(row, used, uint64_t(0));
    int64_t hits = 0;
    for (int32_t k = 0; k < used; ++k) hits += __builtin_popcountll(row[k]);
    colour.hits += hits;
    rowHit = hits != 0;
}

void BuildMatchBitsSse2(const PixelImage& haystack, std::vector<TemplateColour>& colours, MatchBits& bits) {
    const int32_t W = haystack.Width();
    ChannelRows rows(W);
    const __m128i zero = _mm_setzero_si128();
    for (int32_t y = 0; y < haystack.Height(); ++y) {
        SplitChannelsScalar(haystack.Row(y), 0, W, rows);
        for (size_t c = 0; c < colours.size(); ++c) {
            const TemplateColour& tc = colours[c];
            uint64_t* out = bits.Row(c, y);
            const __m128i lb = _mm_set1_epi8(char(tc.lo[0])), sb = _mm_set1_epi8(char(tc.span[0]));
            const __m128i lg = _mm_set1_epi8(char(tc.lo[1])), sg = _mm_set1_epi8(char(tc.span[1]));
            const __m128i lr = _mm_set1_epi8(char(tc.lo[2])), sr = _mm_set1_epi8(char(tc.span[2]));
            for (int32_t x = 0; x < W; x += 64) {
                uint64_t word = 0;
                for (int q = 0; q < 4; ++q) {
                    const size_t at = size_t(x) + 16 * q;
                    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&rows.b[at]));
                    const __m128i vg = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&rows.g[at]));
                    const __m128i vr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&rows.r[at]));
                    const __m128i over = _mm_or_si128(
                        _mm_or_si128(_mm_subs_epu8(_mm_sub_epi8(vb, lb), sb), _mm_subs_epu8(_mm_sub_epi8(vg, lg), sg)),
                        _mm_subs_epu8(_mm_sub_epi8(vr, lr), sr));
                    word |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(over, zero)))) << (16 * q);
                }
                out[x / 64] = word;
            }
            FinishRow(colours[c], out, W, bits.wordsPerRow, bits.rowHit[c * size_t(haystack.Height()) + y]);
        }
    }
}

#if ZAMFOR_SEARCH_AVX2
__attribute__((target("avx2,popcnt"))) void BuildMatchBitsAvx2(const PixelImage& haystack,
                                                               std::vector<TemplateColour>& colours,
                                                               MatchBits& bits) {
    const int32_t W = haystack.Width();
    ChannelRows rows(W);
    // Byte shuffles that gather one channel of 16 pixels from the three
    // 16-byte pieces of their 48 bytes.
    alignas(16) uint8_t pick[3][3][16];
    for (int ch = 0; ch < 3; ++ch)
        for (int piece = 0; piece < 3; ++piece)
            for (int k = 0; k < 16; ++k) {
                const int src = 3 * k + ch;
                pick[ch][piece][k] = src / 16 == piece ? uint8_t(src % 16) : 0x80;
            }
    __m128i shuffle[3][3];
    for (int ch = 0; ch < 3; ++ch)
        for (int piece = 0; piece < 3; ++piece)
            shuffle[ch][piece] = _mm_load_si128(reinterpret_cast<const __m128i*>(pick[ch][piece]));
    uint8_t* const dest[3] = {rows.b.data(), rows.g.data(), rows.r.data()};
    const __m256i zero = _mm256_setzero_si256();
    for (int32_t y = 0; y < haystack.Height(); ++y) {
        const uint8_t* p = haystack.Row(y);
        int32_t x = 0;
        for (; x + 16 <= W; x += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 3 * x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 3 * x + 16));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 3 * x + 32));
            for (int ch = 0; ch < 3; ++ch) {
                const __m128i v = _mm_or_si128(
                    _mm_or_si128(_mm_shuffle_epi8(a, shuffle[ch][0]), _mm_shuffle_epi8(b, shuffle[ch][1])),
                    _mm_shuffle_epi8(c, shuffle[ch][2]));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dest[ch] + x), v);
            }
        }
        SplitChannelsScalar(p, x, W, rows);
        for (size_t c = 0; c < colours.size(); ++c) {
            const TemplateColour& tc = colours[c];
            uint64_t* out = bits.Row(c, y);
            const __m256i lb = _mm256_set1_epi8(char(tc.lo[0])), sb = _mm256_set1_epi8(char(tc.span[0]));
            const __m256i lg = _mm256_set1_epi8(char(tc.lo[1])), sg = _mm256_set1_epi8(char(tc.span[1]));
            const __m256i lr = _mm256_set1_epi8(char(tc.lo[2])), sr = _mm256_set1_epi8(char(tc.span[2]));
            for (int32_t x0 = 0; x0 < W; x0 += 64) {
                uint64_t word = 0;
                for (int q = 0; q < 2; ++q) {
                    const size_t at = size_t(x0) + 32 * q;
                    const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&rows.b[at]));
                    const __m256i vg = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&rows.g[at]));
                    const __m256i vr = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&rows.r[at]));
                    const __m256i over = _mm256_or_si256(
                        _mm256_or_si256(_mm256_subs_epu8(_mm256_sub_epi8(vb, lb), sb),
                                        _mm256_subs_epu8(_mm256_sub_epi8(vg, lg), sg)),
                        _mm256_subs_epu8(_mm256_sub_epi8(vr, lr), sr));
                    word |= uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(over, zero)))) << (32 * q);
                }
                out[x0 / 64] = word;
            }
            FinishRow(colours[c], out, W, bits.wordsPerRow, bits.rowHit[c * size_t(haystack.Height()) + y]);
        }
    }
}
#endif

// 64 bits of a bit row starting at bit `at`.
inline uint64_t BitsAt(const uint64_t* row, uint32_t at) {
    const uint64_t* q = row + (at >> 6);
    const uint32_t s = at & 63;
    return (q[0] >> s) | ((q[1] << 1) << (63 - s));
}

// A template pixel as the quick test reads it: the word holding it relative
// to the candidate group's first word, and the shift within.
struct Probe {
    uint32_t offset;
    uint32_t shift;
    uint32_t rowHit;  // index into MatchBits::rowHit for candidate row 0
};

// Up to 64 pixels of one colour in one template row, as the exact count
// reads them.
struct RowPart {
    size_t offset;  // colour plane + template row, in words
    uint32_t bit;   // of the part's first pixel from the candidate's column
    uint64_t mask;  // the part's pixels of that colour
};

// A candidate within the allowance matches at least `needed` of any
// allowance + needed template pixels. Asking for a few matches rather than
// one rules out the candidates that touch a rare colour by chance at little
// more cost.
constexpr int kNeededMatches = 3;

struct BitPlan {
    std::vector<Probe> probes;  // allowance + needed of them, rarest colours first
    int needed = 1;             // 1 or kNeededMatches
    std::vector<RowPart> parts;
    int64_t probeHits = 0;  // haystack pixels that match a probe's colour
};

// Whether candidate (X, Y) stays within the allowance, counted exactly.
inline __attribute__((always_inline)) bool WithinAllowance(const BitPlan& plan, const uint64_t* rowBase, int32_t X,
                                                           int32_t allowance) {
    int32_t failed = 0;
    for (const RowPart& part : plan.parts) {
        failed += __builtin_popcountll(part.mask & ~BitsAt(rowBase + part.offset, uint32_t(X) + part.bit));
        if (failed > allowance) return false;
    }
    return true;
}

// The first candidate of a group within the allowance, or -1. Bit k of
// `alive` stands for candidate X0 + k.
inline __attribute__((always_inline)) int32_t FirstWithin(const BitPlan& plan, const uint64_t* rowBase, int32_t X0,
                                                          uint64_t alive, int32_t allowance) {
    while (alive != 0) {
        const int32_t X = X0 + __builtin_ctzll(alive);
        alive &= alive - 1;
        if (WithinAllowance(plan, rowBase, X, allowance)) return X;
    }
    return -1;
}

// Whether enough probes have a colour that occurs at all in their haystack
// row for candidate row Y; most rows of a page hold none of the rare colours.
template <int kNeeded>
inline __attribute__((always_inline)) bool RowMayMatch(const MatchBits& bits, const BitPlan& plan, int32_t Y) {
    int hits = 0;
    for (const Probe& p : plan.probes) hits += bits.rowHit[p.rowHit + Y];
    return hits >= kNeeded;
}

// Bits 0 to count - 1 (count at least 1).
inline uint64_t LowBits(int32_t count) { return count >= 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1; }

// Candidates are taken in groups of 64 of one row, in the plain search's
// order. With the rarest template pixels as probes, a few ORs and ANDs per
// probe count, for all 64 at once, whether each candidate matches enough of
// them; the rest are counted exactly, left to right, so the first survivor
// is the answer.
template <int kNeeded>
inline __attribute__((always_inline)) bool ScanBits(const MatchBits& bits, const BitPlan& plan, int32_t W,
                                                    int32_t H, int32_t w, int32_t h, int32_t allowance,
                                                    Point& out) {
    const int32_t lastX = W - w;
    for (int32_t Y = 0; Y <= H - h; ++Y) {
        if (!RowMayMatch<kNeeded>(bits, plan, Y)) continue;
        const uint64_t* const rowBase = bits.words + size_t(Y) * bits.wordsPerRow;
        for (int32_t X0 = 0; X0 <= lastX; X0 += 64) {
            const uint64_t* const base = rowBase + X0 / 64;
            // atLeast[k]: the candidates with more than k matching probes so far.
            uint64_t atLeast[kNeeded] = {};
            for (const Probe& p : plan.probes) {
                const uint64_t* q = base + p.offset;
                const uint64_t match = (q[0] >> p.shift) | ((q[1] << 1) << (63 - p.shift));
                for (int k = kNeeded - 1; k > 0; --k) atLeast[k] |= atLeast[k - 1] & match;
                atLeast[0] |= match;
            }
            const uint64_t alive = atLeast[kNeeded - 1] & LowBits(lastX - X0 + 1);
            const int32_t X = FirstWithin(plan, rowBase, X0, alive, allowance);
            if (X >= 0) {
                out = Point{X + w / 2, Y + h / 2};
                return true;
            }
        }
    }
    return false;
}

bool ScanBitsDefault(const MatchBits& bits, const BitPlan& plan, int32_t W, int32_t H, int32_t w, int32_t h,
                     int32_t allowance, Point& out) {
    return plan.needed == 1 ? ScanBits<1>(bits, plan, W, H, w, h, allowance, out)
                            : ScanBits<kNeededMatches>(bits, plan, W, H, w, h, allowance, out);
}

#if ZAMFOR_SEARCH_AVX2
// The same with four neighbouring groups probed at once.
template <int kNeeded>
__attribute__((target("avx2,popcnt,bmi"))) bool ScanBitsAvx2(const MatchBits& bits, const BitPlan& plan, int32_t W,
                                                             int32_t H, int32_t w, int32_t h, int32_t allowance,
                                                             Point& out) {
    const int32_t lastX = W - w;
    alignas(32) uint64_t alive[4];
    for (int32_t Y = 0; Y <= H - h; ++Y) {
        if (!RowMayMatch<kNeeded>(bits, plan, Y)) continue;
        const uint64_t* const rowBase = bits.words + size_t(Y) * bits.wordsPerRow;
        for (int32_t X0 = 0; X0 <= lastX; X0 += 256) {
            const uint64_t* const base = rowBase + X0 / 64;
            __m256i atLeast[kNeeded];
            for (int k = 0; k < kNeeded; ++k) atLeast[k] = _mm256_setzero_si256();
            for (const Probe& p : plan.probes) {
                const uint64_t* q = base + p.offset;
                const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
                const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 1));
                const __m256i match = _mm256_or_si256(
                    _mm256_srl_epi64(lo, _mm_cvtsi32_si128(int(p.shift))),
                    _mm256_sll_epi64(_mm256_add_epi64(hi, hi), _mm_cvtsi32_si128(int(63 - p.shift))));
                for (int k = kNeeded - 1; k > 0; --k)
                    atLeast[k] = _mm256_or_si256(atLeast[k], _mm256_and_si256(atLeast[k - 1], match));
                atLeast[0] = _mm256_or_si256(atLeast[0], match);
            }
            _mm256_store_si256(reinterpret_cast<__m256i*>(alive), atLeast[kNeeded - 1]);
            for (int g = 0; g < 4 && X0 + 64 * g <= lastX; ++g) {
                const int32_t first = X0 + 64 * g;
                const int32_t X = FirstWithin(plan, rowBase, first, alive[g] & LowBits(lastX - first + 1), allowance);
                if (X >= 0) {
                    out = Point{X + w / 2, Y + h / 2};
                    return true;
                }
            }
        }
    }
    return false;
}
#endif

// Collects the template's distinct colours; false when there are too many.
bool TemplateColours(const PixelImage& templ, int32_t tolerance, std::vector<TemplateColour>& colours,
                     std::vector<uint8_t>& index) {
    const int32_t w = templ.Width(), h = templ.Height();
    index.resize(size_t(w) * h);
    for (int32_t j = 0; j < h; ++j) {
        const uint8_t* t = templ.Row(j);
        for (int32_t i = 0; i < w; ++i, t += 3) {
            const ColorRef c = Rgb(t[2], t[1], t[0]);
            size_t k = 0;
            while (k < colours.size() && colours[k].colour != c) ++k;
            if (k == colours.size()) {
                if (colours.size() == kMaxBitmapColours) return false;
                colours.push_back(MakeTemplateColour(c, tolerance));
            }
            ++colours[k].pixels;
            index[size_t(j) * w + i] = uint8_t(k);
        }
    }
    return true;
}

// The probes, rarest colour first, and the row parts.
BitPlan MakePlan(const std::vector<TemplateColour>& colours, const std::vector<uint8_t>& index, const MatchBits& bits,
                 int64_t haystackPixels, int32_t w, int32_t h, int32_t allowance) {
    // Colours that match little of the haystack rule candidates out fastest.
    std::vector<size_t> byRarity(colours.size());
    for (size_t c = 0; c < colours.size(); ++c) byRarity[c] = c;
    std::stable_sort(byRarity.begin(), byRarity.end(),
                     [&](size_t a, size_t b) { return colours[a].hits < colours[b].hits; });

    BitPlan plan;
    plan.needed = w * h - allowance >= kNeededMatches ? kNeededMatches : 1;
    for (size_t c : byRarity) {
        for (int32_t j = 0; j < h; ++j) {
            for (int32_t i0 = 0; i0 < w; i0 += 64) {
                uint64_t mask = 0;
                for (int32_t i = i0; i < std::min(w, i0 + 64); ++i) {
                    if (index[size_t(j) * w + i] != c) continue;
                    mask |= uint64_t(1) << (i - i0);
                    if (plan.probes.size() < size_t(allowance) + size_t(plan.needed)) {
                        plan.probes.push_back(Probe{uint32_t(c * bits.plane + size_t(j) * bits.wordsPerRow + i / 64),
                                                    uint32_t(i % 64), uint32_t(c * size_t(bits.height) + j)});
                        plan.probeHits += colours[c].hits;
                    }
                }
                if (mask != 0) plan.parts.push_back(RowPart{c * bits.plane + size_t(j) * bits.wordsPerRow,
                                                            uint32_t(i0), mask});
            }
        }
    }
    // Most candidates fail; the parts expected to fail most pixels first
    // let them go soonest.
    auto expectedFailures = [&](const RowPart& part) {
        const size_t c = part.offset / bits.plane;
        return double(__builtin_popcountll(part.mask)) * double(haystackPixels - colours[c].hits);
    };
    std::stable_sort(plan.parts.begin(), plan.parts.end(), [&](const RowPart& a, const RowPart& b) {
        return expectedFailures(a) > expectedFailures(b);
    });
    return plan;
}

}  // namespace

bool FindWithMatchBits(const PixelImage& haystack, const PixelImage& templ, Point& out, int32_t allowance,
                       int32_t tolerance, bool avx2, bool& handled) {
#if !ZAMFOR_SEARCH_AVX2
    (void)avx2;  // this build has no AVX2 code
#endif
    std::vector<TemplateColour> colours;
    std::vector<uint8_t> index;
    handled = TemplateColours(templ, tolerance, colours, index);
    if (!handled) return false;
    const int32_t W = haystack.Width(), H = haystack.Height(), w = templ.Width(), h = templ.Height();
    const int32_t n = w * h;
    if (allowance < 0) return false;
    if (allowance >= n) {  // every pixel may fail: the first candidate
        out = Point{w / 2, h / 2};
        return true;
    }
    MatchBits bits(W, H, colours.size());
#if ZAMFOR_SEARCH_AVX2
    if (avx2)
        BuildMatchBitsAvx2(haystack, colours, bits);
    else
#endif
        BuildMatchBitsSse2(haystack, colours, bits);

    const BitPlan plan = MakePlan(colours, index, bits, int64_t(W) * H, w, h, allowance);
    // None of the probes' colours occurs at all: nothing can match.
    if (plan.probeHits == 0) return false;
#if ZAMFOR_SEARCH_AVX2
    if (avx2) {
        return plan.needed == 1 ? ScanBitsAvx2<1>(bits, plan, W, H, w, h, allowance, out)
                                : ScanBitsAvx2<kNeededMatches>(bits, plan, W, H, w, h, allowance, out);
    }
#endif
    return ScanBitsDefault(bits, plan, W, H, w, h, allowance, out);
}

}  // namespace zamfor::detail

#endif
