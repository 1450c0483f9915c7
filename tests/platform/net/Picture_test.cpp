/*
 * Encodes small pictures in memory, passes the bytes to decodePicture and checks the size and
 * pixels that come back, which are four RGBA bytes per pixel whatever the source had. A refusal is
 * an empty optional and, if the caller gave a string for it, an error text. The refusal tests
 * mostly start from a valid encoding and cut it short or overwrite a few bytes at known offsets,
 * so each depends on the layout of the PNG or JPEG format.
 */
#include "platform/net/Picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestPictures.h"

using namespace wl;
using namespace wl::test;
using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(Picture, DecodesPngPixelsExactly) {
    // Two rows of distinct pixels: catches swapped channels, rows or a lost alpha.
    std::vector<unsigned char> pixels = {255, 0, 0, 255,   0, 255, 0, 128,  0, 0, 255, 0,
                                         10,  20, 30, 40,  50, 60, 70, 80,  90, 100, 110, 120};
    std::string error;
    std::optional<Picture> picture = decodePicture(encodePng(3, 2, 4, pixels), &error);

    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    // The third pixel has alpha 0 but blue 255, so equality also rules out colours multiplied by
    // their alpha; 50 at alpha 80 would come back as about 16.
    EXPECT_EQ(picture->rgba, pixels);
}

TEST(Picture, ExpandsFewerChannelsToOpaqueRgba) {
    std::optional<Picture> grey = decodePicture(encodePng(2, 2, 1, filled(2, 2, {77})), nullptr);
    std::optional<Picture> rgb = decodePicture(encodePng(2, 2, 3, filled(2, 2, {1, 2, 3})), nullptr);

    ASSERT_TRUE(grey && rgb);
    // Grey is copied to all three colours, so 77 becomes 77, 77, 77, and the missing alpha becomes
    // 255.
    EXPECT_EQ(grey->rgba, filled(2, 2, {77, 77, 77, 255}));
    EXPECT_EQ(rgb->rgba, filled(2, 2, {1, 2, 3, 255}));
}

TEST(Picture, DecodesJpeg) {
    std::string error;
    std::optional<Picture> picture = decodePicture(encodeJpeg(16, 8, 3, filled(16, 8, {200, 120, 40})), &error);

    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 16);
    EXPECT_EQ(picture->height, 8);
    // Stops the test here if the size is wrong, as the lines below index into the buffer.
    ASSERT_EQ(picture->rgba.size(), 16u * 8 * 4);
    // Lossy, so only near the colour; alpha is added opaque.
    EXPECT_NEAR(picture->rgba[0], 200, 6);
    EXPECT_NEAR(picture->rgba[1], 120, 6);
    EXPECT_NEAR(picture->rgba[2], 40, 6);
    EXPECT_EQ(picture->rgba[3], 255);
}

TEST(Picture, RefusesBytesThatAreNoPngOrJpeg) {
    std::string png = encodePng(8, 8, 4, filled(8, 8, {1, 2, 3, 4}));
    std::string jpeg = encodeJpeg(8, 8, 3, filled(8, 8, {1, 2, 3}));
    // The GIF bytes contain zeros, so their length is passed explicitly; a plain C string would
    // end at the first one.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "not a picture at all"},
        {"truncated png", png.substr(0, png.size() / 2)},
        {"png signature only", png.substr(0, 8)},
        {"truncated jpeg", jpeg.substr(0, 20)},
        {"gif", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 13)},
        {"bmp", std::string("BM") + std::string(60, '\0')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(decodePicture(bytes, &error));
        EXPECT_THAT(error, StartsWith("cannot decode picture: "));
        // The common prefix alone is not enough, some reason has to follow it.
        EXPECT_GT(error.size(), std::string("cannot decode picture: ").size());
        // The error pointer may be null on the failing path as well.
        EXPECT_FALSE(decodePicture(bytes, nullptr));
    }
}

TEST(Picture, RefusesPicturesLargerThanTheCap) {
    struct Case {
        int width, height;
        bool accepted;
    };
    // The cap is inclusive and holds for each side by itself: 4096 x 1 decodes, while 4097 x 1 is
    // refused although it has few pixels.
    for (Case c : {Case{kMaxPictureSide, 1, true}, Case{1, kMaxPictureSide, true},
                   Case{kMaxPictureSide + 1, 1, false}, Case{1, kMaxPictureSide + 1, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::string error;
        std::optional<Picture> picture =
            decodePicture(encodePng(c.width, c.height, 1, filled(c.width, c.height, {0})), &error);
        EXPECT_EQ(picture.has_value(), c.accepted);
        if (!c.accepted) {
            EXPECT_THAT(error, HasSubstr("larger than 4096x4096"));
        }
    }
}

TEST(Picture, RefusesAHeaderThatClaimsAHugePicture) {
    // Only the header changes: 0x1388 is 5000, while the file still holds the data of a single
    // pixel. The error has to name the claimed size, so that size must be judged from the header
    // and not from decoded pixels.
    std::string png = encodePng(1, 1, 4, {1, 2, 3, 4});
    // The IHDR width and height (big-endian, after the 8-byte signature and the chunk head).
    png.replace(16, 8, std::string("\x00\x00\x13\x88\x00\x00\x13\x88", 8));  // 5000 x 5000
    std::string error;
    EXPECT_FALSE(decodePicture(png, &error));
    EXPECT_THAT(error, HasSubstr("5000x5000 is larger than"));
}

// Pictures that the decoder library would read out of bounds, copy from a null pointer or
// allocate a gigabyte for are refused before it sees them; an empty chunk where the library
// copes still decodes.
TEST(Picture, RefusesPicturesThatWouldBreakTheDecoder) {
    const std::string jpeg = encodeJpeg(8, 8, 3, filled(8, 8, {1, 2, 3}));
    const std::string png = encodePng(8, 8, 4, filled(8, 8, {1, 2, 3, 4}));
    // The bytes ff c4 mark a Huffman table segment. After the marker come two length bytes and one
    // table id, which puts the 16 code counts at table + 5.
    const std::size_t table = jpeg.find("\xff\xc4");
    // A PNG chunk starts with a four-byte length ahead of its type, hence the step back by 4.
    const std::size_t imageData = png.find("IDAT") - 4;
    // A whole chunk with no data: length 0, the type and its checksum, 12 bytes in all.
    const std::string emptyChunk("\x00\x00\x00\x00IDAT\x35\xaf\x06\x1e", 12);
    ASSERT_NE(table, std::string::npos);

    // Only the length field is overwritten, with 0x40000000 or 1073741824 bytes, far more than the
    // file has.
    std::string gigabyteChunk = png;
    gigabyteChunk.replace(imageData, 4, std::string("\x40\x00\x00\x00", 4));

    std::string oversizedTable = jpeg;
    oversizedTable.replace(table + 5, 16, std::string(16, '\xff'));  // 16 lengths of 255 codes each

    struct Case {
        const char* name;
        std::string bytes;
        const char* refusal;  // nullptr: decodes
    };
    // The same empty chunk goes in at two places: ahead of the image data it is refused, between
    // the data and IEND it is harmless. Each insert works on a copy, so `png` stays intact for the
    // comparison below.
    const Case cases[] = {
        {"jpeg table of 4080 codes", oversizedTable, "more than 256 codes"},
        {"png whose first IDAT is empty", std::string(png).insert(imageData, emptyChunk), "first IDAT chunk of the PNG is empty"},
        {"png whose IDAT claims a gigabyte", gigabyteChunk, "claims more bytes than the picture has"},
        {"png with an empty IDAT after its data", std::string(png).insert(png.find("IEND") - 4, emptyChunk), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::optional<Picture> picture = decodePicture(c.bytes, &error);
        if (c.refusal) {
            EXPECT_FALSE(picture);
            EXPECT_THAT(error, HasSubstr(c.refusal));
        } else {
            ASSERT_TRUE(picture);
            // An empty chunk adds no image data, so the pixels must equal those of the unchanged
            // picture.
            EXPECT_EQ(picture->rgba, decodePicture(png, nullptr)->rgba);
        }
    }
}
