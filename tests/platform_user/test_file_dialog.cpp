// The file dialog chooses where to save and nothing else: the Delete key on
// a folder or a file in its list deletes nothing, and its context menu has
// no delete item.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/user/dialogs/CFileDialog.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;

TEST(FileDialog, TheDeleteKeyDeletesNeitherAFolderNorAFile) {
    fixtures::TempDir scratch{"file-dialog"};
    const fs::path folder = scratch.path() / "Ordner";
    fs::create_directories(folder / "innen");
    std::ofstream(folder / "innen" / "wichtig.txt") << "Inhalt";
    std::ofstream(scratch.path() / "datei.pdf") << "PDF";

    CFileDialog dialog(FALSE, "pdf", (scratch.path() / "x.pdf").c_str(), 0, "PDF-Dateien (*.pdf)|*.pdf||", nullptr);
    int deletesTried = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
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
                // A confirmation, should one come, is answered Yes.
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
                EXPECT_NE(action->objectName(), QStringLiteral("qt_delete_action"));
            }
        box->reject();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(deletesTried, 2);
    EXPECT_TRUE(fs::exists(folder / "innen" / "wichtig.txt"));
    EXPECT_TRUE(fs::exists(scratch.path() / "datei.pdf"));
}
