// A file dialog chooses where to save and nothing else: the Delete key on a
// folder or a file in its list deletes nothing, and its context menu has no
// delete item; the same for the one Qt's print dialog opens.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/user/dialogs/CFileDialog.h"
#include "platform/user/dialogs/CPrintDialog.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;

// The scratch folder's contents the dialogs are tried on.
struct Victims {
    explicit Victims(const fs::path& where) : folder(where / "Ordner"), file(where / "datei.pdf") {
        fs::create_directories(folder / "innen");
        std::ofstream(folder / "innen" / "wichtig.txt") << "Inhalt";
        std::ofstream(file) << "PDF";
    }
    bool Intact() const { return fs::exists(folder / "innen" / "wichtig.txt") && fs::exists(file); }
    fs::path folder;
    fs::path file;
};

// Selects each entry in the dialog's list and presses Delete, answering Yes to
// a confirmation; returns how many deletes it tried. Checks no delete item shows.
int TryToDelete(QFileDialog* box) {
    int deletesTried = 0;
    for (const char* name : {"Ordner", "datei.pdf"}) {
        for (QAbstractItemView* view : box->findChildren<QAbstractItemView*>()) {
            if (!view->isVisible() || !view->model()) continue;
            // Waits for the folder to be listed, then selects the entry and presses Delete.
            QModelIndex entry;
            const bool listed = QTest::qWaitFor([&] {
                const QModelIndexList found = view->model()->match(view->model()->index(0, 0, view->rootIndex()),
                                                                   Qt::DisplayRole, QString::fromUtf8(name));
                if (!found.isEmpty()) entry = found.front();
                return entry.isValid();
            });
            if (!listed) continue;
            view->setCurrentIndex(entry);
            view->setFocus();
            QTimer::singleShot(0, [] {
                if (auto* ask = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    ask->done(QMessageBox::Yes);
            });
            QTest::keyClick(view, Qt::Key_Delete);
            QApplication::processEvents();
            ++deletesTried;
            break;
        }
    }
    for (QAction* action : box->findChildren<QAction*>())
        if (action->isVisible()) {
            EXPECT_NE(action->objectName().toStdString(), "qt_delete_action");
        }
    return deletesTried;
}

TEST(FileDialog, TheDeleteKeyDeletesNeitherAFolderNorAFile) {
    fixtures::TempDir scratch{"file-dialog"};
    const Victims victims(scratch.path());

    CFileDialog dialog(FALSE, "pdf", (scratch.path() / "x.pdf").c_str(), 0, "PDF-Dateien (*.pdf)|*.pdf||", nullptr);
    int deletesTried = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        deletesTried = TryToDelete(box);
        box->reject();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(deletesTried, 2);
    EXPECT_TRUE(victims.Intact());
}

// The print dialog's "..." button opens Qt's file dialog on its own, past the layer's CFileDialog.
TEST(FileDialog, ThePrintDialogsFileChooserDeletesNothingEither) {
    fixtures::TempDir scratch{"print-file-dialog"};
    const Victims victims(scratch.path());

    CPrintDialog dialog(nullptr);
    int deletesTried = 0;
    bool chooserSeen = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        auto* fileName = box->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* browse = box->findChild<QToolButton*>(QStringLiteral("fileBrowser"));
        ASSERT_TRUE(fileName && browse && browse->isEnabled());
        fileName->setText(QString::fromStdString((scratch.path() / "x.pdf").string()));
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            chooserSeen = true;
            deletesTried = TryToDelete(chooser);
            chooser->reject();
        });
        QTest::mouseClick(browse, Qt::LeftButton);
        box->close();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(chooserSeen);
    EXPECT_EQ(deletesTried, 2);
    EXPECT_TRUE(victims.Intact());
}
