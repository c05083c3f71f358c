/*
 * Checks GradientBands arithmetic. The step is the difference between the two packed colour values
 * divided by 255 and rounded. Band i is the start value plus i steps, held between black and
 * white. The paint routine draws the 256 bands down the image. The tables give exact packed
 * values, so a change in rounding, clamping or channel order shows up as a wrong band.
 */
#include "gradient_button/GradientBands.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

void paintBands(QImage& image, host::OleColor start, host::OleColor stop)
{
    QPainter painter(&image);
    GradientBands::paint(painter, image.size(), start, stop);
}

struct BandCase
{
    const char* what;
    host::OleColor start;
    host::OleColor stop;
    qint32 step;
    host::OleColor band0;
    host::OleColor band1;
    host::OleColor band128;
    host::OleColor band255;
};

class Bands : public testing::TestWithParam<BandCase>
{
};

} // namespace

TEST_P(Bands, InterpolateThePackedValueAsOneInteger)
{
    const BandCase& c = GetParam();
    // Blue to white, for example: 0xFFFFFF - 0xFF0000 = 65535, and 65535 / 255 = 257. Band 1 is
    // then 0xFF0101, and band 128 is 0xFF0000 + 128 * 257 = 0xFF8080.
    EXPECT_EQ(GradientBands::step(c.start, c.stop), c.step) << c.what;
    const auto bands = GradientBands::colours(c.start, c.stop);
    EXPECT_EQ(bands[0], c.band0) << c.what;
    EXPECT_EQ(bands[1], c.band1) << c.what;
    EXPECT_EQ(bands[128], c.band128) << c.what;
    EXPECT_EQ(bands[255], c.band255) << c.what;
}

// White to red divides -16776960 by 255 exactly, giving -65792. Overshoot above white has 0xFFFFFF
// - 0xFFFF7F = 0x80, which rounds to step 1, so band 128 lands exactly on white and the later
// bands stay there.
INSTANTIATE_TEST_SUITE_P(ColourPairs, Bands,
    testing::Values(BandCase { "blue to white", 0xFF0000, 0xFFFFFF, 257, 0xFF0000, 0xFF0101,
                        0xFF8080, 0xFFFFFF },
        BandCase {
            "white to red", 0xFFFFFF, 0x0000FF, -65792, 0xFFFFFF, 0xFEFEFF, 0x7F7FFF, 0x0000FF },
        BandCase { "one colour", 0x123456, 0x123456, 0, 0x123456, 0x123456, 0x123456, 0x123456 },
        BandCase { "black to red", 0x000000, 0x0000FF, 1, 0x000000, 0x000001, 0x000080, 0x0000FF },
        // 0x7F80 / 255 = 128: the red channel carries into green every other band.
        BandCase {
            "carry into green", 0x000080, 0x008000, 128, 0x000080, 0x000100, 0x004080, 0x008000 },
        // 0x80 / 255 rounds to 1, so the last band passes the stop colour.
        BandCase { "rounded step overshoots", 0x000000, 0x000080, 1, 0x000000, 0x000001, 0x000080,
            0x0000FF },
        // -0x80 / 255 rounds to -1: the last bands stay black instead of wrapping to pale.
        BandCase { "overshoot below black", 0x000080, 0x000000, -1, 0x000080, 0x00007F, 0x000000,
            0x000000 },
        BandCase { "overshoot above white", 0xFFFF7F, 0xFFFFFF, 1, 0xFFFF7F, 0xFFFF80, 0xFFFFFF,
            0xFFFFFF }));

// The expected channels follow C++ truncating division and remainder. 0x80000005 is -2147483643;
// its remainder by 256 is -251, and its quotients by 256 and 65536 each leave -255 once reduced by
// 256.
TEST(GradientBands, SplitColorTruncatesTowardsZeroWithTheDividendsSign)
{
    const struct
    {
        qint32 color;
        qint16 red, green, blue;
    } cases[] = {
        { 0x123456, 0x56, 0x34, 0x12 },
        { 0xFFFFFF, 255, 255, 255 },
        { -1, -1, 0, 0 },
        { qint32(0x80000005), -251, -255, -255 },
    };
    for (const auto& c : cases) {
        qint16 red, green, blue;
        GradientBands::SplitColor(c.color, &red, &green, &blue);
        EXPECT_EQ(red, c.red) << c.color;
        EXPECT_EQ(green, c.green) << c.color;
        EXPECT_EQ(blue, c.blue) << c.color;
    }
}

TEST(GradientBands, BandsSpanTheHeightAndReachTo255of256OfTheWidth)
{
    QImage image(512, 512, QImage::Format_RGB32);
    image.fill(Qt::green);
    paintBands(image, 0xFF0000, 0xFFFFFF);
    // Band i starts at row i * 2; red rises by one per band.
    EXPECT_EQ(QColor(image.pixel(100, 0)), QColor(0, 0, 255));
    // Row 257 lies in band 128, packed 0xFF8080. The low byte is red, so it shows as RGB (128,
    // 128, 255).
    EXPECT_EQ(QColor(image.pixel(100, 257)), QColor(128, 128, 255));
    EXPECT_EQ(QColor(image.pixel(100, 511)), QColor(255, 255, 255));
    // On a 512-wide image, column 510 is still painted like column 0, while column 511 keeps the
    // green fill.
    EXPECT_EQ(QColor(image.pixel(510, 300)), QColor(image.pixel(0, 300)));
    EXPECT_EQ(QColor(image.pixel(511, 300)), QColor(Qt::green));
}

TEST(GradientBands, BothColoursBlackPaintNothing)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::green);
    // Two black colours paint nothing at all. Black to 0x000001 does paint: its step, 1 / 255,
    // rounds to 0, so every band is black.
    paintBands(image, 0, 0);
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(Qt::green));
    paintBands(image, 0, 1);
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(0, 0, 0));
}
