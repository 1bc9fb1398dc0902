// Qt's file dialog as a person meets it: a zero timer looks for the dialog on
// every pass of the loop that runs it, and hands it to `act` (choose a name,
// pick a filter, cancel).
#pragma once

#include <functional>
#include <string>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

// Runs `open`; the file dialog it shows is handed to `act`. Returns the
// dialog's title, empty when none was shown.
inline QString WithFileDialog(const std::function<void()>& open, const std::function<void(QFileDialog*)>& act) {
    QString title;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* fileDialog = qobject_cast<QFileDialog*>(w); fileDialog && fileDialog->isVisible()) {
                poll.stop();
                title = fileDialog->windowTitle();
                act(fileDialog);
                return;
            }
    });
    poll.start(0);
    open();
    QApplication::processEvents();
    return title;
}

// Puts a name into the dialog's name field and presses Enter. (Typed key by
// key, the name would open the completer's list, which takes the Enter.)
inline void ChooseInFileDialog(QFileDialog* fileDialog, const std::string& path) {
    auto* name = fileDialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path));
    QTest::keyClick(name, Qt::Key_Return);
}
