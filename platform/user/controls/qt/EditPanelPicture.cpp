#include "platform/user/controls/qt/EditPanelPicture.h"

#include <cstring>
#include <memory>

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegion>
#include <QStyleOption>
#include <QTransform>

namespace platform::qt {

namespace {

long long g_panelsCopied = 0;

// What the panel's drawing depends on: the option the edit hands the style
// and the painter's state.
struct PanelKey {
    QRect rect;
    QStyle::State state;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    qint64 palette = 0;
    QPalette::ColorGroup colorGroup = QPalette::Active;
    int lineWidth = 0;
    int midLineWidth = 0;
    QStyleOptionFrame::FrameFeatures features;
    QFrame::Shape frameShape = QFrame::NoFrame;
    QTransform device;
    QPainter::RenderHints hints;
    QImage::Format format = QImage::Format_Invalid;

    bool operator==(const PanelKey& other) const {
        return rect == other.rect && state == other.state && direction == other.direction && palette == other.palette &&
               colorGroup == other.colorGroup && lineWidth == other.lineWidth && midLineWidth == other.midLineWidth &&
               features == other.features && frameShape == other.frameShape && device == other.device &&
               hints == other.hints && format == other.format;
    }
};

struct Picture {
    PanelKey key;
    QRect area;       // in device pixels
    QRegion painted;  // the part of the area the paint could change
    QImage under;     // the pixels before the style drew
    QImage drawn;     // and after
};

// The image the painter draws into, where its pixels can be read and written
// as the raster engine's own: 32 bits each, not shared with another image
// (writing would part them), and a painter in its plain state.
QImage* ImageOf(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    return image->depth() == 32 && image->isDetached() ? image : nullptr;
}

PanelKey KeyOf(const QStyleOption& option, const QPainter& painter, const QImage& image) {
    PanelKey key;
    key.rect = option.rect;
    key.state = option.state;
    key.direction = option.direction;
    key.palette = option.palette.cacheKey();
    key.colorGroup = option.palette.currentColorGroup();
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option)) {
        key.lineWidth = frame->lineWidth;
        key.midLineWidth = frame->midLineWidth;
        key.features = frame->features;
        key.frameShape = frame->frameShape;
    }
    key.device = painter.deviceTransform();
    key.hints = painter.renderHints();
    key.format = image.format();
    return key;
}

// The device pixels the panel may touch: every one its rectangle reaches into, within the image.
QRect AreaOf(const QStyleOption& option, const QPainter& painter, const QImage& image) {
    return painter.deviceTransform().mapRect(QRectF(option.rect)).toAlignedRect() & image.rect();
}

// The pixels the paint may change: its clip (none means all of the image).
QRegion ClipOf(QPainter& painter, const QImage& image) {
    const QRegion clip = painter.paintEngine()->systemClip();
    return clip.isEmpty() ? QRegion(image.rect()) : clip;
}

bool SamePixels(const QImage& image, const QRect& area, const QImage& kept) {
    const size_t bytes = static_cast<size_t>(area.width()) * 4;
    for (int y = 0; y < area.height(); ++y)
        if (std::memcmp(image.constScanLine(area.y() + y) + static_cast<size_t>(area.x()) * 4, kept.constScanLine(y),
                        bytes) != 0)
            return false;
    return true;
}

// Writes into the pixels the raster engine draws into; ImageOf made sure that they are the image's own.
void CopyIn(QImage& image, const QRect& area, const QImage& kept, const QRegion& painted) {
    uchar* const bits = image.bits();
    const auto stride = static_cast<size_t>(image.bytesPerLine());
    for (const QRect& part : painted) {
        const size_t bytes = static_cast<size_t>(part.width()) * 4;
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::memcpy(bits + static_cast<size_t>(y) * stride + static_cast<size_t>(part.x()) * 4,
                        kept.constScanLine(y - area.y()) + static_cast<size_t>(part.x() - area.x()) * 4, bytes);
    }
}

class EditPanelStyle : public QProxyStyle {
public:
    explicit EditPanelStyle(const QString& key) : QProxyStyle(key) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto draw = [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); };
        if (element != PE_PanelLineEdit || !option || !painter || !widget) return draw();
        QImage* image = ImageOf(*painter);
        if (!image) return draw();
        const PanelKey key = KeyOf(*option, *painter, *image);
        const QRect area = AreaOf(*option, *painter, *image);
        const QRegion painted = ClipOf(*painter, *image) & area;
        // Outside the clip of the paint the picture was taken in, it shows the pixels under it, not the panel.
        auto kept = m_pictures.find(widget);
        const bool samePlace = kept != m_pictures.end() && kept->key == key && kept->area == area;
        if (samePlace && (painted - kept->painted).isEmpty() && SamePixels(*image, area, kept->under)) {
            CopyIn(*image, area, kept->drawn, painted);
            ++g_panelsCopied;
            return;
        }
        // A picture of a smaller part (a caret's) would not stand for the next paint of the whole.
        if (samePlace && !(kept->painted - painted).isEmpty()) return draw();
        QImage under = image->copy(area);
        draw();
        m_pictures.insert(widget, Picture{key, area, painted, std::move(under), image->copy(area)});
    }

    void Forget(const QObject* widget) { m_pictures.remove(widget); }

private:
    // One per edit: the panel it showed last.
    mutable QHash<const QObject*, Picture> m_pictures;
};

// One for the application's edits, made from the style the first edit had.
EditPanelStyle* SharedStyleFor(const QStyle* current) {
    static QPointer<EditPanelStyle> shared;
    if (!shared && current && !current->name().isEmpty()) {
        auto style = std::make_unique<EditPanelStyle>(current->name());
        // A style the factory does not know by its name would stand in for another.
        if (style->baseStyle()->name().compare(current->name(), Qt::CaseInsensitive) != 0) return nullptr;
        style->setParent(qApp);
        shared = style.release();  // the application owns it
    }
    if (!shared || !current || shared->baseStyle()->name().compare(current->name(), Qt::CaseInsensitive) != 0)
        return nullptr;
    return shared;
}

}  // namespace

void KeepEditPanelPicture(QLineEdit* edit) {
    if (!edit || !qApp) return;
    EditPanelStyle* style = SharedStyleFor(edit->style());
    if (!style) return;
    edit->setStyle(style);
    QObject::connect(edit, &QObject::destroyed, style, [style](QObject* gone) { style->Forget(gone); });
}

long long EditPanelsCopied() { return g_panelsCopied; }

}  // namespace platform::qt
