// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Build tool: turns the 16 x 16 palette PNG of the program's icon into the
// Windows icon file the resource compiler builds in: one image, 256 colours.
// Plain C++ and zlib, so it builds on the build machine without Qt.
//
//   png_to_ico INPUT.png OUTPUT.ico
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// ReadPng fills this and IconOf reads it. Alpha belongs to a palette entry, not to a pixel, so a
// pixel's transparency is found through its index.
struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::array<std::array<std::uint8_t, 3>, 256> palette{};
    std::array<std::uint8_t, 256> alpha{};
    Bytes indices;  // one a pixel, top row first
};

// The caller must have four readable bytes at p. Bytes 00 00 01 00 give 256.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The result is false every time, so a reader can report and give up in one return statement.
bool Fail(const char* why) {
    std::fprintf(stderr, "png_to_ico: %s\n", why);
    return false;
}

// Picks whichever neighbour is nearest to a + b - c. With a = 50, b = 60, c = 40 the estimate is
// 70, the distances are 20, 10 and 30, and b wins. Ties go to a, then b; another order would
// restore different pixels.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes the row filters of an image of one byte a pixel.
bool Unfilter(const Bytes& raw, Image& image) {
    // Each raw row is one byte longer than the stride, as its filter number comes first; at width
    // 16, row 2 starts at byte 34.
    const std::size_t stride = image.width;
    image.indices.assign(stride * image.height, 0);
    for (std::size_t y = 0; y < image.height; ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        std::uint8_t* out = &image.indices[y * stride];
        // Rows are restored top down, so the row above already holds final values when it is used
        // here.
        const std::uint8_t* up = y > 0 ? out - stride : nullptr;
        for (std::size_t x = 0; x < stride; ++x) {
            // Neighbours come from the restored output, not the filtered input, and count as 0
            // outside the image.
            const int a = x > 0 ? out[x - 1] : 0;
            const int b = up != nullptr ? up[x] : 0;
            const int c = x > 0 && up != nullptr ? up[x - 1] : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    predicted = 0;
                    break;
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = Paeth(a, b, c);
                    break;
                default:
                    return Fail("unknown row filter");
            }
            // The sum wraps at 256, as PNG filters require: 250 + 10 is stored as 4.
            out[x] = static_cast<std::uint8_t>(in[x] + predicted);
        }
    }
    return true;
}

bool ReadPng(const Bytes& file, Image& image) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) {
        return Fail("not a PNG file");
    }
    // A tRNS chunk may cover only the first palette entries; the rest must stay opaque.
    image.alpha.fill(255);
    Bytes compressed;
    // The 12 bytes are a chunk's length, type and CRC. This condition also keeps the subtraction
    // below from going under zero.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = BigEndian32(&file[at]);
        // Compared by subtraction, so a huge length cannot overflow a sum and pass.
        if (length > file.size() - at - 12) {
            return Fail("truncated chunk");
        }
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const std::uint8_t* data = &file[at + 8];
        if (type == "IHDR") {
            if (length != 13) {
                return Fail("bad header");
            }
            image.width = BigEndian32(data);
            image.height = BigEndian32(data + 4);
            // 8-bit palette, standard compression and filters, no interlace.
            if (data[8] != 8 || data[9] != 3 || data[10] != 0 || data[11] != 0 || data[12] != 0) {
                return Fail("only 8-bit palette images without interlace are read");
            }
        } else if (type == "PLTE") {
            for (std::size_t i = 0; i < length / 3 && i < 256; ++i) {
                image.palette[i] = {data[3 * i], data[3 * i + 1], data[3 * i + 2]};
            }
        } else if (type == "tRNS") {
            std::memcpy(image.alpha.data(), data, length < 256 ? length : 256);
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    // Also catches a file without a header chunk, whose sizes are still 0.
    if (image.width != 16 || image.height != 16) {
        return Fail("the icon must be 16 x 16 pixels");
    }
    Bytes raw((image.width + 1) * image.height);
    // Goes in as the room available and comes back as the bytes written. Unfilter indexes all 272
    // bytes, so a shorter result is refused.
    uLongf rawLength = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawLength, compressed.data(),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
        rawLength != raw.size()) {
        return Fail("bad image data");
    }
    return Unfilter(raw, image);
}

// Low byte first, as icon files want: 0x0102 becomes 02 01.
void Put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

// An icon file of one 8-bit image: colour bitmap and transparency mask,
// both bottom row first.
Bytes IconOf(const Image& image) {
    // Bitmap rows are padded to four bytes: 16 pixels take 16 bytes of colour and, at one bit
    // each, 4 of mask. The bitmap is then 40 + 1024 + 20 * 16 = 1384 bytes.
    const std::uint32_t colourRow = (image.width + 3) / 4 * 4;
    const std::uint32_t maskRow = (image.width + 31) / 32 * 4;
    const std::uint32_t bitmapSize = 40 + 256 * 4 + (colourRow + maskRow) * image.height;
    Bytes out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // an icon
    Put16(out, 1);  // one image
    out.push_back(static_cast<std::uint8_t>(image.width));
    out.push_back(static_cast<std::uint8_t>(image.height));
    out.push_back(0);  // 256 colours
    out.push_back(0);
    Put16(out, 1);  // planes
    Put16(out, 8);  // bits a pixel
    Put32(out, bitmapSize);
    // Where the bitmap starts: after the 6-byte file header and the single 16-byte entry.
    Put32(out, 6 + 16);
    // The bitmap header counts the mask in the height.
    Put32(out, 40);
    Put32(out, image.width);
    Put32(out, image.height * 2);
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0);  // uncompressed
    Put32(out, (colourRow + maskRow) * image.height);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 256);
    Put32(out, 0);
    for (std::size_t i = 0; i < 256; ++i) {
        // Transparent colours are black, so the mask leaves the screen as it is.
        const bool opaque = image.alpha[i] >= 128;
        // Palette entries are stored blue, green, red, then a zero byte.
        out.push_back(opaque ? image.palette[i][2] : 0);
        out.push_back(opaque ? image.palette[i][1] : 0);
        out.push_back(opaque ? image.palette[i][0] : 0);
        out.push_back(0);
    }
    // The test comes before the decrement, so the unsigned y runs from 15 to 0 and stops.
    for (std::uint32_t y = image.height; y-- > 0;) {
        for (std::uint32_t x = 0; x < colourRow; ++x) {
            out.push_back(x < image.width ? image.indices[y * image.width + x] : 0);
        }
    }
    for (std::uint32_t y = image.height; y-- > 0;) {
        Bytes row(maskRow, 0);
        for (std::uint32_t x = 0; x < image.width; ++x) {
            // A set bit means transparent, leftmost pixel in the high bit: x = 10 sets 0x20 in
            // byte 1. The threshold must match the one that blackens the palette.
            if (image.alpha[image.indices[y * image.width + x]] < 128) {
                row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_to_ico INPUT.png OUTPUT.ico\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "png_to_ico: cannot read %s\n", argv[1]);
        return 1;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image image;
    if (!ReadPng(file, image)) {
        return 1;
    }
    const Bytes icon = IconOf(image);
    // Opened only once the conversion has succeeded, so a bad PNG leaves an existing output file
    // untouched.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(icon.data()),
              static_cast<std::streamsize>(icon.size()));
    // Flushing brings out late write errors, and a failed open or write above is still recorded in
    // the stream, so one test covers all three.
    if (!out.flush()) {
        std::fprintf(stderr, "png_to_ico: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
