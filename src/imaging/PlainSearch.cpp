// The candidate-by-candidate search: the reference the fast engines are held
// to, and the answer where they do not fit.
#include "imaging/BitmapSearch.h"
#include "imaging/Colour.h"

namespace zamfor {

// Returns -1 when the template is empty or would not lie wholly inside the haystack at (x, y);
// otherwise it returns the count of template pixels whose haystack pixel fails ColourMatches.
// Template bytes are read as b, g, r, so the colour is built as Rgb(t[2], t[1], t[0]).
int32_t MismatchesAt(const PixelImage& haystack, const PixelImage& templ, int32_t x, int32_t y, int32_t tolerance) {
    if (templ.IsEmpty() || x < 0 || y < 0 || x + templ.Width() > haystack.Width() ||
        y + templ.Height() > haystack.Height())
        return -1;
    int32_t failed = 0;
    for (int32_t j = 0; j < templ.Height(); ++j) {
        const uint8_t* t = templ.Row(j);
        const uint8_t* p = haystack.Row(y + j) + 3 * x;
        for (int32_t i = 0; i < templ.Width(); ++i, t += 3, p += 3)
            failed += !ColourMatches(p[0], p[1], p[2], Rgb(t[2], t[1], t[0]), tolerance);
    }
    return failed;
}

}  // namespace zamfor

namespace zamfor::detail {

// Candidates are tried row by row and left to right, so the answer is the topmost, then leftmost,
// position with at most `allowance` failed pixels. `out` is the candidate's centre: a 5×4 template
// found at (10, 7) gives (12, 9).
bool FindBitmapLoosePlain(const PixelImage& haystack, const PixelImage& templ, Point& out,
                          int32_t percentage, int32_t tolerance) {
    const int32_t W = haystack.Width(), H = haystack.Height();
    const int32_t w = templ.Width(), h = templ.Height();
    if (templ.IsEmpty() || haystack.IsEmpty() || w > W || h > H) return false;
    const int32_t allowance = MismatchAllowance(percentage, w * h);
    for (int32_t Y = 0; Y <= H - h; ++Y) {
        for (int32_t X = 0; X <= W - w; ++X) {
            int32_t failed = 0;
            // Rows stop as soon as the count passes the allowance, so a bad candidate costs only
            // the pixels up to its (allowance + 1)th failure.
            for (int32_t j = 0; j < h && failed <= allowance; ++j) {
                const uint8_t* t = templ.Row(j);
                const uint8_t* p = haystack.Row(Y + j) + 3 * X;
                for (int32_t i = 0; i < w; ++i, t += 3, p += 3) {
                    const ColorRef target = Rgb(t[2], t[1], t[0]);
                    if (!ColourMatches(p[0], p[1], p[2], target, tolerance) && ++failed > allowance) break;
                }
            }
            if (failed <= allowance) {
                out = Point{X + w / 2, Y + h / 2};
                return true;
            }
        }
    }
    return false;
}

}  // namespace zamfor::detail
