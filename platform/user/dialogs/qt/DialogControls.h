// What a running dialog keeps beside its window: the nested loop of DoModal and
// the template's controls in template order, which is also the Tab order.
#pragma once

#include <vector>

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "platform/user/dialogs/CDialog.h"
#include "platform/user/dialogs/Resources.h"

struct CDialog::Impl {
    QEventLoop loop;
    struct Control {
        QPointer<QWidget> widget;
        DialogItemKind kind;
        DWORD style;

        // A control the Tab key stops at: visible within the dialog, enabled, a tab stop.
        bool TakesTabStop() const {
            return widget && (style & WS_TABSTOP) && widget->isVisibleTo(widget->window()) && widget->isEnabled();
        }
    };
    std::vector<Control> controls;
};
