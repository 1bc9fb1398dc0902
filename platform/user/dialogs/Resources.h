// Resources as data: dialog templates in dialog units, strings, icons. The
// program hands its table to the layer once (AfxSetResources); dialogs,
// LoadString and LoadIcon look things up there.
#pragma once

#include <span>

#include "platform/core/win_types.h"
#include "platform/user/window/SystemMetrics.h"

struct HICON__;
using HICON = HICON__*;

// Control kinds of a template item (the window class and its style in one).
enum class DialogItemKind {
    Edit,
    PushButton,
    DefPushButton,
    Button,  // a plain button-class control another class takes over
    GroupBox,
    Static,
    StaticCentered,
    Icon,
};

// Styles of a template item that the layer honours.
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr DWORD SS_SUNKEN = 0x1000;

struct DialogItemTemplate {
    DialogItemKind kind;
    int id;  // -1 for controls without id
    const char* text;
    int x, y, cx, cy;  // dialog units
    DWORD style;       // WS_TABSTOP, WS_VISIBLE, WS_BORDER, ES_*, SS_* ...
    DWORD exStyle;     // WS_EX_CLIENTEDGE ...
    int iconId = 0;    // for DialogItemKind::Icon
};

struct DialogTemplate {
    int id;
    const char* caption;
    int cx, cy;  // dialog units
    DWORD style;
    DWORD exStyle;
    const char* fontName;
    int pointSize;
    std::span<const DialogItemTemplate> items;
};

// The application's title, when the program's resources hold it.
constexpr int AFX_IDS_APP_TITLE = 0xE000;

struct StringResource {
    int id;
    const char* text;
};

// An icon as XPM text lines (the classic C-array image format).
struct IconResource {
    int id;
    std::span<const char* const> xpm;
};

struct ResourceTable {
    std::span<const DialogTemplate> dialogs;
    std::span<const StringResource> strings;
    std::span<const IconResource> icons;
};

// Returns the table that was in use before.
const ResourceTable* AfxSetResources(const ResourceTable* table);
const DialogTemplate* AfxFindDialogTemplate(int id);
const char* AfxFindString(int id);  // null when there is no such string
HICON AfxLoadIcon(int id);          // null when there is no such icon; icons live until the process ends

// Dialog units to pixels with the described dialog font's base units (6 x 13 px).
int DialogUnitsToPixelsX(int x);
int DialogUnitsToPixelsY(int y);
