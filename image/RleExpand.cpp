/*
 * Decodes run-length pixel data with one walker, Expand, which keeps the cursor and reads runs,
 * literals and escapes. The two entry points differ in pixel depth and in the callback that stores
 * a pixel.
 */
#include "image/RleExpand.h"

namespace {

enum : BYTE { kEndOfLine = 0, kEndOfPicture = 1, kDelta = 2 };

// Walks the encoded data and hands every pixel inside the picture to put(x, y, value).
template <bool FourBit, typename Put>
void Expand(ByteReader& in, int width, int height, Put put) {
    int x = 0;
    int y = 0;
    // Holds x at width, so the surplus pixels of a long run are dropped while their data is still
    // consumed.
    auto emit = [&](BYTE value) {
        if (x < width) put(x, y, value);
        if (x < width) ++x;
    };
    BYTE count = 0;
    BYTE value = 0;
    while (y < height) {
        if (!in.GetByte(count) || !in.GetByte(value)) return;
        if (count > 0) {
            for (int i = 0; i < count; ++i) {
                if constexpr (FourBit) emit((i & 1) ? (value & 0x0F) : (value >> 4));
                else emit(value);
            }
            continue;
        }
        switch (value) {
        case kEndOfLine:
            x = 0;
            ++y;
            break;
        case kEndOfPicture: return;
        case kDelta: {
            BYTE dx = 0;
            BYTE dy = 0;
            if (!in.GetByte(dx) || !in.GetByte(dy)) return;
            // dx may land just past the last column, dy must stay inside: at x 7 of 10, a dx of 3
            // passes and 4 ends the expansion.
            if (dx > width - x || dy >= height - y) return;
            x += dx;
            y += dy;
            break;
        }
        default: {
            const int pixels = value;
            const int bytes = FourBit ? (pixels + 1) / 2 : pixels;
            for (int i = 0; i < bytes; ++i) {
                BYTE data = 0;
                if (!in.GetByte(data)) return;
                if constexpr (FourBit) {
                    emit(data >> 4);
                    if (2 * i + 1 < pixels) emit(data & 0x0F);
                } else {
                    emit(data);
                }
            }
            BYTE pad = 0;
            // Literals are padded to an even byte count: 5 four-bit pixels take 3 bytes plus this
            // one.
            if ((bytes & 1) && !in.GetByte(pad)) return;
            break;
        }
        }
    }
}

}  // namespace

void ExpandRle8(ByteReader& in, BYTE* bits, int width, int height, int rowBytes, bool topDown) {
    Expand<false>(in, width, height, [=](int x, int y, BYTE value) {
        const int row = topDown ? height - 1 - y : y;
        bits[static_cast<size_t>(row) * static_cast<size_t>(rowBytes) + static_cast<size_t>(x)] = value;
    });
}

void ExpandRle4(ByteReader& in, BYTE* bits, int width, int height, int rowBytes, bool topDown) {
    Expand<true>(in, width, height, [=](int x, int y, BYTE value) {
        const int row = topDown ? height - 1 - y : y;
        BYTE& cell = bits[static_cast<size_t>(row) * static_cast<size_t>(rowBytes) + static_cast<size_t>(x / 2)];
        // Even x is the high nibble; the neighbour's half of the byte is kept.
        cell = (x & 1) ? static_cast<BYTE>((cell & 0xF0) | value) : static_cast<BYTE>((cell & 0x0F) | (value << 4));
    });
}
