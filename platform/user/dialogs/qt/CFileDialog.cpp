/*
 * Runs the open and save boxes on Qt's own file dialog and finds the user's documents folder.
 * DoModal translates the Windows-style settings, such as the filter string and the starting name,
 * into Qt's, runs the dialog, and stores the chosen path and filter index only when it was
 * accepted. The pairs from ParseFilter supply the filter list, the default suffix and the index
 * written back. GetFileExt reads the path that DoModal stored.
 */
#include "platform/user/dialogs/CFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

#include "platform/user/dialogs/ModalOwner.h"
#include "platform/user/dialogs/qt/FileDeletionGuard.h"
#include "platform/user/shell/qt/QtTranslations.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace {

// The name is what Qt lists, and also the key by which the chosen filter is found again. The
// suffix is empty if the first pattern is not a plain "*.ext".
struct Filter {
    QString name;
    QString suffix;  // of the first pattern, without "*."
};

// "PDF (*.pdf)|*.pdf|PNG (*.png)|*.png||" to its pairs.
std::vector<Filter> ParseFilter(const QString& filter) {
    std::vector<Filter> filters;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The closing "||" leaves empty parts: "PDF (*.pdf)|*.pdf||" splits into four, of which
        // the first two make a pair and the empty third ends the loop.
        if (parts[i].isEmpty()) break;
        Filter f;
        f.name = parts[i];
        const QString pattern = parts[i + 1].split(u';').front().trimmed();
        // Only the first pattern counts: "*.jpg;*.jpeg" gives "jpg". In "*.*" the last star is not
        // at position 0, so the suffix stays empty and the default extension is used.
        if (pattern.startsWith(QStringLiteral("*.")) && pattern.lastIndexOf(u'*') == 0) f.suffix = pattern.mid(2);
        // Qt reads the patterns from the name's parentheses: make sure they are there.
        if (!f.name.contains(u'(')) f.name += QStringLiteral(" (") + parts[i + 1].split(u';').join(u' ') + u')';
        filters.push_back(f);
    }
    return filters;
}

// Qt's dialog calls a name it cannot follow "not found"; a symbolic link that
// leads nowhere or round in a circle is there, and the program's own reading
// says what is wrong with it.
class OpenFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList files = selectedFiles();
        const bool unfollowableLink = fileMode() == ExistingFile && files.size() == 1 &&
                                      QFileInfo(files.front()).isSymLink() && !QFileInfo::exists(files.front());
        // In ExistingFile mode Qt would refuse the name, because exists() follows the link and
        // finds nothing. AnyFile lets it through for this one call, and the mode is then put back.
        if (unfollowableLink) setFileMode(AnyFile);
        QFileDialog::accept();
        if (unfollowableLink) setFileMode(ExistingFile);
    }
};

}  // namespace

// Null strings are stored as empty ones. The parent is kept as a bare pointer and must still be
// valid when DoModal runs.
CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : m_bOpen(openFileDialog),
      m_strDefaultExt(defaultExt ? defaultExt : ""),
      m_strFileName(fileName ? fileName : ""),
      m_strFilter(filter ? filter : ""),
      m_pParent(parent) {
    m_ofn.Flags = flags;
}

INT_PTR CFileDialog::DoModal() {
    platform::qt::UseGermanQtTranslations();
    QWidget* owner = platform::qt::WidgetOf(m_pParent);
    OpenFileDialog dialog(owner);
    // Qt's own dialog, so it speaks the program's language on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Has to follow DontUseNativeDialog: the shortcut and the menu item it turns off belong to
    // Qt's own dialog widgets.
    platform::qt::KeepFilesFromDeletion(dialog);
    dialog.setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // AnyFile lets a save box name a file that does not exist yet.
    dialog.setFileMode(m_bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(m_ofn.Flags & OFN_OVERWRITEPROMPT));
    if (m_ofn.lpstrTitle) dialog.setWindowTitle(QString::fromUtf8(m_ofn.lpstrTitle));

    const std::vector<Filter> filters = ParseFilter(QString::fromUtf8(m_strFilter.GetString()));
    QStringList names;
    for (const Filter& f : filters) names << f.name;
    if (!names.isEmpty()) dialog.setNameFilters(names);
    // nFilterIndex counts from 1. With three filters, 2 selects position 1, while 0 or 4 falls
    // back to the first.
    const size_t chosen = m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= filters.size() ? m_ofn.nFilterIndex - 1 : 0;
    // Gives the extension for a filter name, or the default extension if that filter has no plain
    // suffix.
    auto suffixFor = [&](const QString& name) {
        for (const Filter& f : filters)
            if (f.name == name && !f.suffix.isEmpty()) return f.suffix;
        return QString::fromUtf8(m_strDefaultExt.GetString());
    };
    if (!filters.empty()) dialog.selectNameFilter(filters[chosen].name);
    // The starting suffix is set by hand because filterSelected is connected only afterwards.
    dialog.setDefaultSuffix(filters.empty() ? QString::fromUtf8(m_strDefaultExt.GetString())
                                            : suffixFor(filters[chosen].name));
    // A name without an extension takes the one of the filter chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& name) { dialog.setDefaultSuffix(suffixFor(name)); });

    const QString folder = m_ofn.lpstrInitialDir ? QString::fromUtf8(m_ofn.lpstrInitialDir) : QString();
    if (!folder.isEmpty()) dialog.setDirectory(folder);
    // Comes after setDirectory, since a relative name is joined to the dialog's current directory:
    // "a.pdf" in "/tmp" becomes "/tmp/a.pdf". An absolute name is selected as it is.
    if (!m_strFileName.IsEmpty()) {
        const QString name = QString::fromUtf8(m_strFileName.GetString());
        if (QFileInfo(name).isAbsolute()) dialog.selectFile(name);
        else dialog.selectFile(QDir(dialog.directory()).filePath(name));
    }

    ModalOwner modal(m_pParent);
    const int result = dialog.exec();
    modal.HandBack();
    // On Cancel the stored path and filter index keep their earlier values.
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IDCANCEL;
    m_strPathName = CString(dialog.selectedFiles().front().toUtf8().toStdString());
    const QString selectedFilter = dialog.selectedNameFilter();
    // Written back counting from 1, so the next DoModal of this object starts with the filter the
    // user chose last.
    for (size_t i = 0; i < filters.size(); ++i)
        if (filters[i].name == selectedFilter) m_ofn.nFilterIndex = static_cast<DWORD>(i + 1);
    return IDOK;
}

// Only the part after the last dot, without the dot: "a.tar.gz" gives "gz", and a name without a
// dot gives an empty string.
CString CFileDialog::GetFileExt() const {
    return CString(QFileInfo(QString::fromUtf8(m_strPathName.GetString())).suffix().toUtf8().toStdString());
}

CString GetDocumentsFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home directory when no documents folder is reported or the reported one
    // does not exist.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return CString(QDir::cleanPath(folder).toUtf8().toStdString());
}
