// Every modal box (a dialog run with DoModal, a message box) takes this one
// path: its owner is disabled while the box is up, and handed back enabled
// and active, with the focus on the control that had it, before the box is
// destroyed, so the keyboard goes on where it was whatever the window manager
// does when the box goes.
#pragma once

class CWnd;

class ModalOwner {
public:
    // `owner` may be any window of the owning top-level window, or null.
    explicit ModalOwner(CWnd* owner);
    ~ModalOwner();
    ModalOwner(const ModalOwner&) = delete;
    ModalOwner& operator=(const ModalOwner&) = delete;

    // The top-level window that is disabled, null when there is none.
    CWnd* Owner() const;
    // Enables and activates the owner and gives the focus back; the box is
    // destroyed after this. Runs once; the destructor runs it if nobody did.
    void HandBack();
    // Hands back the owner of the innermost box now: the box has its answer
    // and is about to go.
    static void HandBackInnermost();

    // The window a box without an owner of its own belongs to: the top-level
    // window of `wnd`, else the main window, else the active one; never `box`.
    static CWnd* SafeOwner(CWnd* wnd, const CWnd* box = nullptr);

    struct State;

private:
    State* m_state;
};
