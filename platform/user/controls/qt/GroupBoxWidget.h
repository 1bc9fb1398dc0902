// A group box drawn as Windows draws it: an etched frame whose top line runs
// through the middle of the title. (A style sheet would give the same look but
// costs the whole style-sheet machinery at start-up.)
#pragma once

#include <QWidget>

namespace platform::qt {

class GroupBoxWidget : public QWidget {
public:
    GroupBoxWidget(const QString& title, QWidget* parent);
    QString title() const { return m_title; }
    void setTitle(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
};

}  // namespace platform::qt
