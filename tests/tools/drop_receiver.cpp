// A small window that takes whatever is dropped on it and prints it: one
// line per format, then the URI list and the plain text, then it quits.
// The end-to-end test drags a link of the real program onto it.
#include <cstdio>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace {

class Receiver : public QWidget {
public:
    Receiver() {
        setWindowTitle(QStringLiteral("Quorvex drop receiver"));
        setAcceptDrops(true);
        resize(200, 200);
        // A colour of its own, so a test can find the window on a screenshot
        // where the compositor, not the program, decides its place.
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0, 255, 255));
        setPalette(palette);
        setAutoFillBackground(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override {
        const QMimeData* data = event->mimeData();
        for (const QString& format : data->formats()) std::printf("format %s\n", qPrintable(format));
        const QByteArray uris = data->data(QStringLiteral("text/uri-list"));
        std::printf("uri-list %s\n", uris.toPercentEncoding("/:?=&.~").constData());
        std::printf("text %s\n", data->text().toUtf8().constData());
        std::printf("action %d\n", static_cast<int>(event->proposedAction()));
        std::fflush(stdout);
        event->acceptProposedAction();
        QTimer::singleShot(200, qApp, &QApplication::quit);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Receiver receiver;
    receiver.move(600, 100);
    receiver.show();
    return QApplication::exec();
}
