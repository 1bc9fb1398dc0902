// A PDF document on A4 pages, written into memory: text stays text (it can be
// searched and copied) and shapes stay vectors. After EndDoc, GetData holds
// the file's bytes; writing them to disk is the caller's part.
#pragma once

#include <memory>
#include <string>

#include "platform/gdi/CPageDC.h"

class CPdfDC : public CPageDC {
public:
    CPdfDC();
    ~CPdfDC() override;

    // The document name becomes the PDF's title; lpszOutput is not used.
    int StartDoc(const DOCINFO* info) override;
    // Before StartDoc: what else the document says of itself. The creator goes
    // into its information; the subject and the language (such as "de-DE"),
    // for which Qt's writer has no setting, into its XMP metadata with the title.
    void SetProperties(const char* subject, const char* creator, const char* language);
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;
    int AbortDoc() override;

    const std::string& GetData() const;

private:
    struct Document;
    std::unique_ptr<Document> m_document;
};
