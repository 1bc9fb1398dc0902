/*
 * Builds a PDF in memory and hands out its bytes as a string. The constructor sets up an A4 sheet
 * without margins over a buffer, and the page calls then go to a session that ties this context to
 * the PDF writer. Properties are only stored when set and reach the writer in StartDoc, so they
 * have to be given before it. EndDoc copies the buffer into the string that GetData returns.
 */
#include "platform/gdi/CPdfDC.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>

#include "platform/gdi/qt/PageSession.h"

// Declaration order matters: the writer takes the buffer's address and the session takes the
// writer, so each is built after what it uses and destroyed before it.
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
    QString subject, creator, language;  // subject and language escaped for XML
};

CPdfDC::CPdfDC() : m_document(std::make_unique<Document>(Native())) {}

// Drawing ends here while the writer and buffer still exist; m_document is destroyed only after
// this body.
CPdfDC::~CPdfDC() { Native().End(); }

namespace {

QString XmlText(const char* text) { return QString::fromUtf8(text ? text : "").toHtmlEscaped(); }

// Dublin Core's title, subject and language, and the producing tool, in the
// packet a PDF carries as its metadata stream.
QByteArray XmpPacket(const QString& title, const QString& subject, const QString& creator, const QString& language) {
    // The four-argument arg() replaces all the markers in one pass, so a title that itself
    // contains "%2" stays as it is. Values go in unescaped here, so callers pass them ready for
    // XML.
    const QString packet =
        QStringLiteral(
            "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
            "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
            "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
            "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
            "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
            "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%2</rdf:li></rdf:Alt></dc:description>\n"
            "<dc:language><rdf:Bag><rdf:li>%4</rdf:li></rdf:Bag></dc:language>\n"
            "<xmp:CreatorTool>%3</xmp:CreatorTool>\n"
            "<pdf:Producer>%3</pdf:Producer>\n"
            "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>")
            .arg(title, subject, creator, language);
    return packet.toUtf8();
}

}  // namespace

void CPdfDC::SetProperties(const char* subject, const char* creator, const char* language) {
    m_document->subject = XmlText(subject);
    // Kept unescaped, unlike the other two, because the writer takes it as plain text; StartDoc
    // escapes it for the packet.
    m_document->creator = QString::fromUtf8(creator ? creator : "");
    m_document->language = XmlText(language);
}

int CPdfDC::StartDoc(const DOCINFO* info) {
    if (info && info->lpszDocName) m_document->writer.setTitle(QString::fromUtf8(info->lpszDocName));
    if (!m_document->creator.isEmpty()) m_document->writer.setCreator(m_document->creator);
    // The title is read back from the writer, so this follows setTitle. A creator alone makes no
    // packet.
    if (!m_document->subject.isEmpty() || !m_document->language.isEmpty())
        m_document->writer.setDocumentXmpMetadata(XmpPacket(m_document->writer.title().toHtmlEscaped(),
                                                            m_document->subject, m_document->creator.toHtmlEscaped(),
                                                            m_document->language));
    m_document->data.clear();
    return m_document->session.StartDoc();
}

int CPdfDC::StartPage() { return m_document->session.StartPage(); }
int CPdfDC::EndPage() { return m_document->session.EndPage(); }

int CPdfDC::EndDoc() {
    const int result = m_document->session.EndDoc();
    // On a zero or negative result the string stays as StartDoc left it, empty.
    if (result > 0) {
        const QByteArray& bytes = m_document->buffer.data();
        m_document->data.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return result;
}

int CPdfDC::AbortDoc() { return m_document->session.AbortDoc(); }

// The reference is to the member itself, so the next StartDoc empties what the caller sees; copy
// it to keep it.
const std::string& CPdfDC::GetData() const { return m_document->data; }
