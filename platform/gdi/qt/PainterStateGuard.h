// Saves a painter's state for one scope and restores it when the scope ends,
// so that save() and restore() stay paired on every path (Qt 6.4 has no such
// guard). A guard made Unsaved saves nothing until Save() is called, for
// a change of state that is made only on some paths:
//
//   PainterStateGuard keepClip(painter, PainterStateGuard::Unsaved);
//   if (clipped) {
//       keepClip.Save();
//       painter.setClipRect(box, Qt::IntersectClip);
//   }
#pragma once

#include <QPainter>

class [[nodiscard]] PainterStateGuard {
public:
    enum InitialState { Saved, Unsaved };

    explicit PainterStateGuard(QPainter& painter, InitialState initial = Saved) : m_painter(painter) {
        if (initial == Saved) Save();
    }
    ~PainterStateGuard() {
        for (; m_levels > 0; --m_levels) m_painter.restore();
    }
    PainterStateGuard(const PainterStateGuard&) = delete;
    PainterStateGuard& operator=(const PainterStateGuard&) = delete;

    // Saves one more level; the guard restores every level it saved.
    void Save() {
        m_painter.save();
        ++m_levels;
    }

private:
    QPainter& m_painter;
    int m_levels = 0;
};
