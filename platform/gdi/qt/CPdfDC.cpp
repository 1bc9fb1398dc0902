#include "platform/gdi/CPdfDC.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>

#include "platform/gdi/qt/PageSession.h"

struct CPdfDC::Document {
    explicit Document(CDC::Impl& dc) : writer(&buffer), session(dc, writer) {
        buffer.open(QIODevice::WriteOnly);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The document places its own margins on the whole sheet.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("Quorvex"));
        session.Measure();
    }
    QBuffer buffer;
    QPdfWriter writer;
    platform::qt::PageSession session;
    std::string data;
};

CPdfDC::CPdfDC() : m_document(std::make_unique<Document>(Native())) {}

CPdfDC::~CPdfDC() { Native().End(); }

int CPdfDC::StartDoc(const DOCINFO* info) {
    if (info && info->lpszDocName) m_document->writer.setTitle(QString::fromUtf8(info->lpszDocName));
    m_document->data.clear();
    return m_document->session.StartDoc();
}

int CPdfDC::StartPage() { return m_document->session.StartPage(); }
int CPdfDC::EndPage() { return m_document->session.EndPage(); }

int CPdfDC::EndDoc() {
    const int result = m_document->session.EndDoc();
    if (result > 0) {
        const QByteArray& bytes = m_document->buffer.data();
        m_document->data.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return result;
}

int CPdfDC::AbortDoc() { return m_document->session.AbortDoc(); }

const std::string& CPdfDC::GetData() const { return m_document->data; }
