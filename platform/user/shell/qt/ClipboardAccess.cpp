/*
 * Gathers clipboard content between OpenClipboard and CloseClipboard and hands it to Qt as one
 * QMimeData on closing, so that several formats set in one session arrive together. The calls
 * share one process-wide record without a lock, so they belong on the GUI thread. SetClipboardData
 * copies the bytes and frees the block, which means the caller gives the block up when the call
 * succeeds.
 */
#include "platform/user/shell/ClipboardAccess.h"

#include <cstring>
#include <memory>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/core/GlobalMemory.h"
#include "platform/user/shell/Clipboard.h"

namespace {

struct PendingClipboard {
    bool open = false;
    std::unique_ptr<QMimeData> data;
};

PendingClipboard& Pending() {
    static PendingClipboard pending;
    return pending;
}

QString MimeTypeOf(UINT format) {
    if (format == CF_TEXT) return QStringLiteral("text/plain;charset=utf-8");
    const std::string name = ClipboardFormatName(format);
    if (name.empty()) return {};
    if (QString::fromStdString(name).compare(QStringLiteral("PNG"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("image/png");
    // A format name with a slash is taken as a MIME type itself; any other name gives an empty
    // string, which makes SetClipboardData fail.
    if (name.find('/') != std::string::npos) return QString::fromStdString(name);
    return {};
}

}  // namespace

BOOL OpenClipboard(HWND) {
    PendingClipboard& pending = Pending();
    if (pending.open || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return FALSE;
    pending.open = true;
    pending.data.reset();
    return TRUE;
}

BOOL EmptyClipboard() {
    PendingClipboard& pending = Pending();
    if (!pending.open) return FALSE;
    pending.data = std::make_unique<QMimeData>();
    return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data) {
    PendingClipboard& pending = Pending();
    HGLOBAL block = data;
    const QString mimeType = MimeTypeOf(format);
    // On this path the block is not freed and stays the caller's.
    if (!pending.open || !block || mimeType.isEmpty()) return nullptr;
    if (!pending.data) pending.data = std::make_unique<QMimeData>();
    {
        // The inner scope ends the guard's life before GlobalFree takes the block.
        GlobalLockGuard lock(block);
        const auto* bytes = static_cast<const char*>(lock.get());
        qsizetype size = static_cast<qsizetype>(GlobalSize(block));
        // Text stops at its first zero byte, or at the block's end if it has none: "abc" in a
        // 16-byte block gives 3 bytes.
        if (format == CF_TEXT && bytes) size = static_cast<qsizetype>(strnlen(bytes, static_cast<size_t>(size)));
        const QByteArray content(bytes, bytes ? size : 0);
        if (format == CF_TEXT) pending.data->setText(QString::fromUtf8(content));
        else pending.data->setData(mimeType, content);
    }
    GlobalFree(block);
    return data;
}

BOOL CloseClipboard() {
    PendingClipboard& pending = Pending();
    if (!pending.open) return FALSE;
    pending.open = false;
    // The clipboard takes ownership, hence release(). A session that neither emptied nor set
    // anything has no data and leaves the clipboard as it was.
    if (pending.data) QGuiApplication::clipboard()->setMimeData(pending.data.release());
    return TRUE;
}
