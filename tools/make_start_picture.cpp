// Draws the start picture shown in the banner area before the first banner:
// the product name and a small break-even chart on a calm background, at the
// banner area's own 79 x 550 pixels (drawn at twice that and reduced, so thin
// strokes stay whole), and writes it as a JPEG file. It is read on every start,
// where a quarter of the pixels is a quarter of the work. With --banners, the
// pictures of the shipped banner list in the same style, each with a short tip
// about prices and break-even, at twice the area's size for sharp high-DPI screens.
// Usage: make_start_picture <output path>
//        make_start_picture --banners <data folder>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// All drawing uses this canvas; main halves the start picture, while banners are written at this
// size. Several positions are plain numbers that fit only this width: the rule under the title is
// centred because 34 + 90 + 34 = 158.
constexpr int kWidth = 158;
constexpr int kHeight = 1100;

const QColor kInk(0x1f, 0x3a, 0x5f);
const QColor kMuted(0x5a, 0x6b, 0x80);
const QColor kRevenue(0x2e, 0x8b, 0x57);
const QColor kCost(0xd2, 0x69, 0x1e);

// Has to run first: it covers the whole canvas, and a new QImage starts with undefined pixels.
void DrawBackground(QPainter& p) {
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(0xf2, 0xf6, 0xfa));
    sky.setColorAt(1.0, QColor(0xcf, 0xdc, 0xea));
    p.fillRect(0, 0, kWidth, kHeight, sky);
}

void DrawTitle(QPainter& p) {
    QFont name("DejaVu Sans", 1, QFont::Bold);
    // The pixel size replaces the point size given to the constructor and makes the text
    // independent of the screen's resolution.
    name.setPixelSize(29);
    p.setFont(name);
    p.setPen(kInk);
    p.drawText(QRect(0, 70, kWidth, 44), Qt::AlignCenter, "Quorvex");
    p.fillRect(QRect(34, 122, 90, 3), kRevenue);
    QFont subtitle("DejaVu Sans");
    subtitle.setPixelSize(14);
    p.setFont(subtitle);
    p.setPen(kMuted);
    p.drawText(QRect(0, 134, kWidth, 22), Qt::AlignCenter, "Break-even");
    p.drawText(QRect(0, 154, kWidth, 22), Qt::AlignCenter, "Rechner");
}

// Revenue and total cost over the quantity, crossing at the break-even point.
void DrawChart(QPainter& p, const QRectF& box) {
    p.setBrush(QColor(255, 255, 255, 200));
    p.setPen(QPen(QColor(0xb8, 0xc6, 0xd6), 1));
    p.drawRoundedRect(box, 8, 8);
    // The margins leave room for the axes. The start picture's box of 134 x 150 at (12, 230) gives
    // a plot from (28, 246) to (134, 362), 106 wide and 116 high.
    const QRectF plot = box.adjusted(16, 16, -12, -18);
    p.setPen(QPen(kInk, 2));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    // y grows downwards, so heights are taken off the bottom: costs start at 38 % of the height
    // and end at 72 %, while revenue runs from zero to the full height.
    const QPointF fixedCost(plot.left(), plot.bottom() - plot.height() * 0.38);
    const QPointF costEnd(plot.right(), plot.top() + plot.height() * 0.28);
    const QPointF revenueEnd(plot.right(), plot.top());
    p.setPen(QPen(kCost, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(fixedCost, costEnd);
    p.setPen(QPen(kRevenue, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(plot.bottomLeft(), revenueEnd);
    // Intersection of the two lines.
    const double revenueSlope = (revenueEnd.y() - plot.bottom()) / plot.width();
    // Setting both lines equal gives x as the start gap over the difference of the slopes. In
    // shares of the plot that is 0.38 / (1 - 0.34) = 0.576, about 61 of 106 pixels. The slopes
    // must stay different, or this divides by zero.
    const double costSlope = (costEnd.y() - fixedCost.y()) / plot.width();
    const double x = (fixedCost.y() - plot.bottom()) / (revenueSlope - costSlope);
    const QPointF breakEven(plot.left() + x, plot.bottom() + revenueSlope * x);
    p.setPen(QPen(kMuted, 1.5, Qt::DashLine));
    p.drawLine(QPointF(breakEven.x(), plot.bottom()), breakEven);
    // The dot has no outline. The painter keeps this state after the return, so text drawn later
    // needs its own setPen, as in DrawFooter.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(breakEven, 5, 5);
}

// A few columns growing to the right, like sales over the months.
void DrawColumns(QPainter& p, const QRectF& area) {
    const double heights[] = {0.30, 0.45, 0.40, 0.62, 0.78, 0.95};
    const double gap = 6;
    // Six columns and five gaps fill the width exactly: (110 - 30) / 6 = 13.3 pixels each. The 5
    // and 6 here, the loop and the test for the last column all depend on the number of heights.
    const double width = (area.width() - gap * 5) / 6;
    for (int i = 0; i < 6; ++i) {
        const double h = area.height() * heights[i];
        // Columns stand on the bottom edge: a share of 0.30 of 200 pixels starts 60 above it.
        const QRectF column(area.left() + i * (width + gap), area.bottom() - h, width, h);
        p.fillRect(column, i == 5 ? kRevenue : QColor(0x8f, 0xa8, 0xc4));
    }
    p.fillRect(QRectF(area.left(), area.bottom(), area.width(), 2), kInk);
}

void DrawFooter(QPainter& p) {
    QFont small("DejaVu Sans");
    small.setPixelSize(13);
    p.setFont(small);
    p.setPen(kMuted);
    p.drawText(QRect(0, 930, kWidth, 20), Qt::AlignCenter, "Preis");
    p.drawText(QRect(0, 952, kWidth, 20), Qt::AlignCenter, "Kosten");
    p.drawText(QRect(0, 974, kWidth, 20), Qt::AlignCenter, "Menge");
    p.fillRect(QRect(64, 1020, 30, 3), kInk);
}

// The picture must have a 32-bit format, as its rows are read as QRgb. False means that the file
// could not be opened or closed properly.
bool WriteJpeg(const QImage& picture, const char* path) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // Set before jpeg_create_compress, which may already report errors. The standard handler ends
    // the process on a fatal error, so such a failure does not come back as false.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(picture.width());
    cinfo.image_height = static_cast<JDIMENSION>(picture.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above and include a quality, so the quality has
    // to follow them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(picture.width()) * 3);
    // jpeg_write_scanlines advances next_scanline; nothing in the loop body counts it up.
    while (cinfo.next_scanline < cinfo.image_height) {
        const auto* pixels =
            reinterpret_cast<const QRgb*>(picture.constScanLine(static_cast<int>(cinfo.next_scanline)));
        for (int x = 0; x < picture.width(); ++x) {
            // libjpeg expects three bytes per pixel in the order red, green, blue; the fourth byte
            // of a QRgb is dropped.
            row[3 * x] = static_cast<JSAMPLE>(qRed(pixels[x]));
            row[3 * x + 1] = static_cast<JSAMPLE>(qGreen(pixels[x]));
            row[3 * x + 2] = static_cast<JSAMPLE>(qBlue(pixels[x]));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Writes the rest of the compressed data, so it must come before fclose, whose result also
    // covers the last flush to disk.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0;
}

// The file name is relative to the folder given to WriteBanners. A keyword carries a soft hyphen
// where it may be broken, since a long word in bold does not fit the narrow strip on one line.
struct BannerTip {
    const char* file;
    const char* heading;
    const char* text;
    const char* keyword;
};

// The tips of the shipped banner list (data/banner1.txt names these files).
const BannerTip kBannerTips[] = {
    {"banner-deckungsbeitrag.jpg", "Tipp", "Jeder Euro \u00fcber den St\u00fcckkosten deckt Fixkosten.",
     "Deckungs\u00adbeitrag"},
    {"banner-preissenkung.jpg", "Vorsicht", "Wer 10 % billiger verkauft, braucht meist deutlich mehr Menge.",
     "Preis\u00adsenkung"},
    {"banner-gewinnschwelle.jpg", "Merke", "Ab dem Break-even bringt jedes St\u00fcck Gewinn.", "Gewinn\u00adschwelle"},
};

void DrawTip(QPainter& p, const BannerTip& tip, int index) {
    DrawBackground(p);
    QFont heading("DejaVu Sans", 1, QFont::Bold);
    heading.setPixelSize(22);
    p.setFont(heading);
    p.setPen(kInk);
    p.drawText(QRect(0, 60, kWidth, 34), Qt::AlignCenter, QString::fromUtf8(tip.heading));
    p.fillRect(QRect(34, 100, 90, 3), kRevenue);

    QFont keyword("DejaVu Sans", 1, QFont::Bold);
    keyword.setPixelSize(17);
    p.setFont(keyword);
    p.setPen(kCost);
    p.drawText(QRect(6, 130, kWidth - 12, 60), Qt::AlignCenter | Qt::TextWordWrap, QString(tip.keyword));

    p.setBrush(QColor(255, 255, 255, 200));
    p.setPen(QPen(QColor(0xb8, 0xc6, 0xd6), 1));
    p.drawRoundedRect(QRectF(10, 220, kWidth - 20, 230), 8, 8);
    QFont body("DejaVu Sans");
    body.setPixelSize(17);
    p.setFont(body);
    p.setPen(kInk);
    p.drawText(QRect(20, 232, kWidth - 40, 206), Qt::AlignCenter | Qt::TextWordWrap, QString(tip.text));

    // The index is the position in kBannerTips: entry 1, the tip on price cuts, gets the columns
    // and the others the chart. Reordering the list changes which tip gets which drawing.
    if (index == 1) DrawColumns(p, QRectF(24, 560, kWidth - 48, 200));
    else DrawChart(p, QRectF(12, 560, kWidth - 24, 200));
    DrawFooter(p);
}

// Stops at the first file that cannot be written; banners finished before it stay in the folder.
int WriteBanners(const char* folder) {
    int index = 0;
    for (const BannerTip& tip : kBannerTips) {
        QImage picture(kWidth, kHeight, QImage::Format_RGB32);
        {
            // The inner block ends the painter before the picture is read for writing; main does
            // the same before it scales.
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            DrawTip(p, tip, index++);
        }
        const std::string path = std::string(folder) + "/" + tip.file;
        if (!WriteJpeg(picture, path.c_str())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool banners = argc == 3 && std::string(argv[1]) == "--banners";
    if (argc != 2 && !banners) {
        std::fprintf(stderr, "usage: %s <output.jpg> | --banners <data folder>\n", argv[0]);
        return 2;
    }
    // Lets the tool run without a display. It must come before QGuiApplication, which picks its
    // platform on construction; the final 0 keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    if (banners) return WriteBanners(argv[2]);
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        DrawBackground(p);
        DrawTitle(p);
        DrawChart(p, QRectF(12, 230, kWidth - 24, 150));
        DrawColumns(p, QRectF(24, 560, kWidth - 48, 200));
        DrawFooter(p);
    }
    // Both sides are halved, 158 x 1100 to 79 x 550, so ignoring the aspect ratio distorts
    // nothing.
    picture = picture.scaled(kWidth / 2, kHeight / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!WriteJpeg(picture, argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
