// A dialog built from a template of the resource table. DoModal runs it in a
// nested message loop with its owner disabled; Create shows it modeless.
#pragma once

#include <memory>
#include <vector>

#include "platform/user/window/CWnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Binds the template control `id` to a member window, once.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    // Builds, initialises and shows the dialog without a loop of its own.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    using CWnd::Create;
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* msg) override;
    // The dialog keyboard: Tab, Shift+Tab, Enter, Escape, Alt+F4.
    BOOL IsDialogMessage(MSG* msg);

    // The dialog gives `control` the focus, as the Tab key does: an edit's
    // text is selected, so the next keys replace it.
    void GotoDlgCtrl(CWnd* control);

    // Opens the dialog's own system menu at a point in client coordinates.
    void ShowSystemMenu(POINT clientPoint);

    CWnd* m_pParentWnd;

    struct Impl;  // the nested loop and the template's controls in template (tab) order

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    const MessageMap* GetMessageMap() const override;

private:
    friend void DDX_Control(CDataExchange*, int, CWnd&);
    BOOL BuildFromTemplate(UINT templateId, CWnd* parent);
    BOOL RunInitDialog();
    void MoveFocus(bool backwards);
    CWnd* ChildAt(POINT clientPoint) const;
    bool IsIconControl(const CWnd* control) const;
    int DefaultCommandId() const;

    UINT m_nIDTemplate;
    // Template controls that no member took over yet.
    std::vector<std::unique_ptr<CWnd>> m_templateControls;
    std::unique_ptr<Impl> m_impl;
    int m_nModalResult = -1;
    bool m_ended = false;
};
