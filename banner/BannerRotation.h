// The rotation: on every expiry of the dialog's one-shot banner timer a
// banner is drawn at random from g_arrBanners; its picture, address and
// tooltip take over the banner area and, with more than one banner, the timer
// is armed again with the chosen banner's display time.
#pragma once

#include "image/CPicStatic.h"
#include "platform/core/CString.h"
#include "platform/user/controls/CToolTipCtrl.h"
#include "platform/user/window/CWnd.h"

constexpr UINT_PTR kBannerToolId = 100;

// A number as the C runtime's atol reads it on a system whose long has 32
// bits: leading white space, a sign, digits up to the first other character;
// no digits give 0, and values beyond the range stop at its ends.
LONG ReadDecimalLong(const char* text);

// The banner step of the dialog's timer; `toolTip` may be null.
void ShowRandomBanner(CWnd* dialog, CPicStatic& picture, CToolTipCtrl* toolTip);
