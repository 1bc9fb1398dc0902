// The tall banner area: a static control that shows the current banner image
// stretched over its whole client area, and remembers the address a click on
// the banner opens (its owner sets the first one). Without an image it is a
// plain static control.
#pragma once

#include "platform/core/CString.h"
#include "platform/gdi/DibDrawCache.h"
#include "platform/user/controls/CStatic.h"

class _TDIB;

class CPicStatic : public CStatic {
public:
    CPicStatic();
    ~CPicStatic() override;

    CString m_strBannerUrl;
    // Owned; replaced through ReplacePicture.
    _TDIB* m_pBannerImage = nullptr;

    // Shows the JPEG picture at `path` in place of the current one; a picture
    // that cannot be read leaves the area without one.
    void ReplacePicture(const char* path);

protected:
    const MessageMap* GetMessageMap() const override;
    void OnPaint();
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonDown(UINT flags, POINT point);
    void OnSetFocus(CWnd* previous);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

private:
    // The image as last painted, scaled to the area: a repaint of the same
    // image only copies it (a new image has a new memory block).
    CDibDrawCache m_drawCache;
};
