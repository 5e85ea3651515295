/*
 * Turns a QImage into a complete single-frame GIF byte stream. EncodeGif gathers the opaque
 * colours, has medianCut reduce them to a palette, maps each pixel to a palette index with error
 * diffusion, then writes the header, colour table and image blocks in order. The index list goes
 * through lzw, which packs its variable-width codes with BitWriter. Palette size drives the rest:
 * it fixes the table size, the transparent index and the starting code width.
 */
#include "Gif.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

struct Box {
    std::vector<QRgb> px;
};

// Median cut over the opaque pixels; returns up to maxColours colours.
std::vector<QRgb> medianCut(std::vector<QRgb> pixels, int maxColours)
{
    std::vector<QRgb> unique = pixels;
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    if (int(unique.size()) <= maxColours)
        return unique;
    // The full pixel list is cut, duplicates included, so frequent colours pull the medians and
    // averages towards themselves.
    std::vector<std::vector<QRgb>> boxes{std::move(pixels)};
    auto range = [](const std::vector<QRgb>& b, int ch) {
        int lo = 255, hi = 0;
        for (QRgb c : b) {
            const int v = ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    };
    while (int(boxes.size()) < maxColours) {
        // Split the box with the widest channel range (weighted by its size).
        int best = -1, bestCh = 0;
        long bestScore = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            if (boxes[i].size() < 2)
                continue;
            for (int ch = 0; ch < 3; ++ch) {
                // Box size counts only up to 4096, so a huge flat area can't take all the splits,
                // and green weighs 3 against 2. With 100 pixels, a green range of 10 scores 10 *
                // 164 * 3 = 4920 and beats a red range of 14 at 4592.
                const long score = long(range(boxes[i], ch)) * long(std::min<size_t>(boxes[i].size(), 4096) + 64)
                    * (ch == 1 ? 3 : 2);
                if (score > bestScore) {
                    bestScore = score;
                    best = i;
                    bestCh = ch;
                }
            }
        }
        if (best < 0 || bestScore == 0)
            break;
        auto& b = boxes[size_t(best)];
        auto key = [bestCh](QRgb c) { return bestCh == 0 ? qRed(c) : bestCh == 1 ? qGreen(c) : qBlue(c); };
        std::stable_sort(b.begin(), b.end(), [&](QRgb x, QRgb y) { return key(x) < key(y); });
        // The cut is by count, and a chosen box has at least two pixels, so neither half is empty.
        const size_t mid = b.size() / 2;
        std::vector<QRgb> upper(b.begin() + long(mid), b.end());
        b.resize(mid);
        // This must come last: push_back may reallocate boxes and leave b dangling.
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const auto& b : boxes) {
        if (b.empty())
            continue;
        long r = 0, g = 0, bl = 0;
        for (QRgb c : b) {
            r += qRed(c);
            g += qGreen(c);
            bl += qBlue(c);
        }
        const long n = long(b.size());
        // Adding n / 2 rounds to nearest: a sum of 5 over 2 pixels gives 3, not 2.
        palette.push_back(qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((bl + n / 2) / n)));
    }
    return palette;
}

class BitWriter {
public:
    QByteArray bytes;
    void put(int code, int width)
    {
        // Codes are packed lowest bit first, as GIF requires. At most 7 bits wait here and a code
        // has at most 12, so 32 bits suffice.
        m_acc |= quint32(code) << m_bits;
        m_bits += width;
        while (m_bits >= 8) {
            bytes.append(char(m_acc & 0xFF));
            m_acc >>= 8;
            m_bits -= 8;
        }
    }
    void flush()
    {
        if (m_bits > 0)
            bytes.append(char(m_acc & 0xFF));
        m_acc = 0;
        m_bits = 0;
    }

private:
    quint32 m_acc = 0;
    int m_bits = 0;
};

// Each index must be below 1 << minCodeSize, since the next two codes are clear and end. With size
// 2, indices 1 1 1 become codes 4, 1, 6, 5: the first pair is stored as 6 and then matched.
QByteArray lzw(const std::vector<uchar>& indices, int minCodeSize)
{
    const int clear = 1 << minCodeSize;
    const int eoi = clear + 1;
    BitWriter w;
    std::map<std::pair<int, int>, int> dict;
    int next = eoi + 1;
    int width = minCodeSize + 1;
    w.put(clear, width);
    // -1 means no run is pending; otherwise this is the code of the longest match so far.
    int prefix = -1;
    for (uchar c : indices) {
        if (prefix < 0) {
            prefix = c;
            continue;
        }
        auto it = dict.find({prefix, c});
        if (it != dict.end()) {
            prefix = it->second;
            continue;
        }
        w.put(prefix, width);
        if (next < 4095) {
            dict[{prefix, c}] = next++;
            // The decoder adds its entries one code later than this side, hence > and not >=. From
            // width 3, codes grow to 4 bits only once entry 8 exists.
            if (next > (1 << width) && width < 12)
                ++width;
        } else {
            // The clear code goes out at the old width; the dictionary and width reset only after
            // it, in step with the decoder.
            w.put(clear, width);
            dict.clear();
            next = eoi + 1;
            width = minCodeSize + 1;
        }
        prefix = c;
    }
    if (prefix >= 0)
        w.put(prefix, width);
    w.put(eoi, width);
    w.flush();
    return w.bytes;
}

} // namespace

QByteArray EncodeGif(const QImage& source)
{
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    std::vector<QRgb> opaque;
    bool anyTransparent = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            // GIF has no partial transparency: alpha 127 vanishes, 128 becomes solid.
            if (qAlpha(c) < 128)
                anyTransparent = true;
            else
                opaque.push_back(qRgb(qRed(c), qGreen(c), qBlue(c)));
        }
    // 255 leaves one index free for transparency, so it still fits in a byte.
    std::vector<QRgb> palette = medianCut(opaque, anyTransparent ? 255 : 256);
    // Reached when there is no opaque pixel; the nearest-colour search and table need an entry.
    if (palette.empty())
        palette.push_back(qRgb(0, 0, 0));
    const int transparentIndex = anyTransparent ? int(palette.size()) : -1;
    int bits = 1;
    // Five colours plus transparency need 6 slots, so bits is 3 and the table has 8.
    while ((1 << bits) < int(palette.size()) + (anyTransparent ? 1 : 0))
        ++bits;
    const int tableSize = 1 << bits;

    // Map pixels to the nearest palette entry (with a cache), spreading the
    // error Floyd-Steinberg style so gradients do not band.
    std::map<QRgb, int> cache;
    auto nearest = [&](int r, int g, int b) {
        const QRgb key = qRgb(r, g, b);
        auto it = cache.find(key);
        if (it != cache.end())
            return it->second;
        int best = 0;
        long bestD = -1;
        for (int i = 0; i < int(palette.size()); ++i) {
            const long dr = qRed(palette[size_t(i)]) - r, dg = qGreen(palette[size_t(i)]) - g,
                       db = qBlue(palette[size_t(i)]) - b;
            const long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
            if (bestD < 0 || d < bestD) {
                bestD = d;
                best = i;
            }
        }
        cache[key] = best;
        return best;
    };
    // Two rolling rows of error in sixteenths, shifted by one column so that the neighbours of the
    // first and last pixels stay in bounds.
    std::vector<std::array<int, 3>> err(size_t(w + 2) * 2, {0, 0, 0});
    std::vector<uchar> indices(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        auto* cur = &err[size_t(y % 2) * size_t(w + 2)];
        auto* nxt = &err[size_t((y + 1) % 2) * size_t(w + 2)];
        // Clears what the row before last left behind; cur keeps the error pushed down from the
        // row above.
        for (int x = 0; x < w + 2; ++x)
            nxt[x] = {0, 0, 0};
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) < 128) {
                indices[size_t(y) * size_t(w) + size_t(x)] = uchar(transparentIndex);
                continue;
            }
            const int r = std::clamp(qRed(c) + cur[x + 1][0] / 16, 0, 255);
            const int g = std::clamp(qGreen(c) + cur[x + 1][1] / 16, 0, 255);
            const int b = std::clamp(qBlue(c) + cur[x + 1][2] / 16, 0, 255);
            const int i = nearest(r, g, b);
            indices[size_t(y) * size_t(w) + size_t(x)] = uchar(i);
            // Measured from the clamped colour, so error can't build up beyond 0 to 255. When the
            // palette holds every colour exactly, this stays zero and the picture is unchanged.
            const int e[3] = {r - qRed(palette[size_t(i)]), g - qGreen(palette[size_t(i)]), b - qBlue(palette[size_t(i)])};
            for (int ch = 0; ch < 3; ++ch) {
                cur[x + 2][ch] += e[ch] * 7;
                nxt[x][ch] += e[ch] * 3;
                nxt[x + 1][ch] += e[ch] * 5;
                nxt[x + 2][ch] += e[ch] * 1;
            }
        }
    }

    QByteArray out("GIF89a");
    auto u16 = [&](int v) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    };
    u16(w);
    u16(h);
    // Sizes are stored as bits - 1: 3 bits give 0xA2, a table of 8.
    out.append(char(0x80 | ((bits - 1) << 4) | (bits - 1))); // global table
    out.append(char(0));                                      // background
    out.append(char(0));                                      // aspect
    for (int i = 0; i < tableSize; ++i) {
        // Readers expect the full power-of-two table, so unused slots are padded with black.
        const QRgb c = i < int(palette.size()) ? palette[size_t(i)] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // This block applies to the image after it, so it must precede the descriptor.
    if (anyTransparent) {
        out.append("\x21\xF9\x04", 3);
        out.append(char(0x01)); // transparency flag
        u16(0);
        out.append(char(transparentIndex));
        out.append(char(0));
    }
    out.append(char(0x2C));
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    out.append(char(0));
    // GIF demands at least 2 here, even for a two-colour table.
    const int minCode = std::max(2, bits);
    out.append(char(minCode));
    const QByteArray data = lzw(indices, minCode);
    // Data travels in length-prefixed blocks of at most 255 bytes: 600 bytes become 255, 255 and
    // 90. The zero length after the loop ends them.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - i);
        out.append(char(n));
        out.append(data.mid(i, n));
    }
    out.append(char(0));
    out.append(char(0x3B));
    return out;
}
