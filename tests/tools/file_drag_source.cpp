// A small window that drags one file, as a file manager does: a press and a
// move on it start a drag of the file named on the command line (text/uri-list
// and its path as text); when the drag ends it prints what became of it. It
// stays, as a file manager does: the target asks for the data after the drop.
// The end-to-end test drops it on the real program.
#include <cstdio>

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QUrl>
#include <QWidget>

namespace {

class Source : public QWidget {
public:
    explicit Source(QString path) : m_path(std::move(path)) {
        setWindowTitle(QStringLiteral("Quorvex drag source"));
        resize(200, 200);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(255, 0, 255));
        setPalette(palette);
        setAutoFillBackground(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { m_pressed = event->button() == Qt::LeftButton; }

    void mouseMoveEvent(QMouseEvent*) override {
        if (!m_pressed) return;
        m_pressed = false;
        auto* data = new QMimeData;  // the drag owns it
        data->setUrls({QUrl::fromLocalFile(m_path)});
        data->setText(m_path);
        // On the heap, child of the window: Qt keeps it, and with it the data,
        // until the target has read what was dropped.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::LinkAction);
        std::printf("drag ended: %s\n", action == Qt::CopyAction     ? "copy"
                                        : action == Qt::IgnoreAction ? "ignored"
                                                                     : "other");
        std::fflush(stdout);
    }

private:
    QString m_path;
    bool m_pressed = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    Source source(QString::fromLocal8Bit(argv[1]));
    source.show();
    return QApplication::exec();
}
