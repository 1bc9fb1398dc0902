/*
 * Turns Qt's drag events into WM_DROPFILES and answers the handler's questions about the dropped
 * files. DragAcceptFiles marks a widget, HandleFileDrag looks for that mark from the widget under
 * the pointer upwards, and a drop posts a heap-allocated handle with the paths and the point. The
 * receiver reads it through the query functions and must end with DragFinish, which frees it.
 */
#include "platform/user/window/DropFiles.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/DropTarget.h"
#include "platform/user/window/qt/WidgetAccess.h"

struct HDROP__ {
    std::vector<std::string> files;
    POINT point{};
};

namespace {

const char* const kAcceptsFiles = "quorvexAcceptsFiles";

// The window the files go to: the widget itself or the nearest parent that
// accepts files, within one top-level window.
QWidget* FileDropTarget(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->property(kAcceptsFiles).toBool()) return w;
    return nullptr;
}

// Keeps local files only, as UTF-8 paths; web links and empty paths are left out, so the result
// may be empty even when the data has URLs.
std::vector<std::string> LocalFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) files.push_back(url.toLocalFile().toStdString());
    return files;
}

}  // namespace

namespace platform::qt {

bool HandleFileDrag(QWidget* widget, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* drop = static_cast<QDropEvent*>(event);
    QWidget* target = FileDropTarget(widget);
    if (!target) return false;
    std::vector<std::string> files = LocalFiles(drop->mimeData());
    // Nothing has been accepted yet, so the caller can still give the event to Qt's own handling.
    if (files.empty()) return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // Enter and move only need the acceptance, without which Qt would not deliver the drop.
    if (type != QEvent::Drop) return true;
    CWnd* wnd = WindowOf(target);
    if (!wnd) return true;
    // The event's position belongs to the widget that received it, which may be a child of the
    // target, so it is mapped up and then moved into client coordinates.
    const QPoint at = widget->mapTo(target, drop->position().toPoint()) - ClientOrigin(target);
    auto handle = std::make_unique<HDROP__>();
    handle->files = std::move(files);
    handle->point = POINT{at.x(), at.y()};
    // Posted as the shell posts it: the drag source is released before the
    // handler runs, whatever boxes the handler shows.
    HDROP posted = handle.release();
    // Once posted, the handle belongs to the receiver; if posting fails, nobody else would free
    // it.
    if (!wnd->PostMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(posted), 0)) DragFinish(posted);
    return true;
}

}  // namespace platform::qt

void DragAcceptFiles(HWND window, BOOL accept) {
    QWidget* widget = platform::qt::WidgetOf(CWnd::FromHandle(window));
    if (!widget) return;
    widget->setProperty(kAcceptsFiles, static_cast<bool>(accept));
    if (accept) widget->setAcceptDrops(true);
}

UINT DragQueryFileA(HDROP drop, UINT index, char* file, UINT size) {
    if (!drop) return 0;
    if (index == 0xFFFFFFFFu) return static_cast<UINT>(drop->files.size());
    if (index >= drop->files.size()) return 0;
    const std::string& name = drop->files[index];
    // Without a buffer the result is the length in bytes, with no terminator, so a caller needs
    // one byte more.
    if (!file) return static_cast<UINT>(name.size());
    if (size == 0) return 0;
    // One byte is kept for the terminator: a size of 5 and an 8-byte name copy 4 bytes and return
    // 4. The zero check above keeps size - 1 from wrapping round.
    const size_t copied = std::min<size_t>(name.size(), size - 1);
    std::memcpy(file, name.data(), copied);
    file[copied] = '\0';
    return static_cast<UINT>(copied);
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
    if (!drop || !point) return FALSE;
    *point = drop->point;
    return TRUE;
}

// The unique_ptr takes ownership and deletes on return; null does nothing, but a handle may be
// passed only once.
void DragFinish(HDROP drop) { std::unique_ptr<HDROP__> freed(drop); }
