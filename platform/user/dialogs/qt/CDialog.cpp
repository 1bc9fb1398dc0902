// The dialog class itself: its data exchange, OK and Cancel.
#include "platform/user/dialogs/CDialog.h"

#include "platform/user/dialogs/qt/DialogControls.h"

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    auto* dialog = dynamic_cast<CDialog*>(pDX->m_pDlgWnd);
    if (!dialog || control.m_hWnd) return;
    for (auto it = dialog->m_templateControls.begin(); it != dialog->m_templateControls.end(); ++it) {
        if ((*it)->GetDlgCtrlID() != id) continue;
        control.SubclassWindow((*it)->m_hWnd);
        dialog->m_templateControls.erase(it);
        return;
    }
}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_pParentWnd(parent), m_nIDTemplate(templateId), m_impl(std::make_unique<Impl>()) {}

CDialog::~CDialog() { DestroyWindow(); }

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

const MessageMap* CDialog::GetMessageMap() const {
    static const MessageEntry entries[] = {
        OnCommand<BN_CLICKED, IDOK, &CDialog::OnOK>(),
        OnCommand<BN_CLICKED, IDCANCEL, &CDialog::OnCancel>(),
    };
    static const MessageMap map{CWnd::GetMessageMap(), entries};
    return &map;
}
