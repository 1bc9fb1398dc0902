// The planning window "Planung": plan quantity and target profit, and what
// they mean at the main window's price, cost and fixed costs: the result
// rows, the sensitivity table and the tornado chart, recalculated on every
// keystroke in either window. Modeless and owned by the main window; Escape
// and its close button hide it, and it keeps its texts while the program runs.
//
// Each section of the window is one step of ShowFigures; a new section gets
// its controls in the template and its step there.
#pragma once

#include <array>

#include "analysis/PlanningFigures.h"
#include "planning/PlanningDrawing.h"
#include "platform/user/controls/CEdit.h"
#include "platform/user/controls/CStatic.h"
#include "platform/user/dialogs/CDialog.h"
#include "res/resource.h"

// The main window's fields the figures are computed from.
struct PlanningSource {
    CWnd* price = nullptr;
    CWnd* cost = nullptr;
    CWnd* fixedCosts = nullptr;
};

class CPlanningDlg : public CDialog {
public:
    explicit CPlanningDlg(const PlanningSource& source);
    ~CPlanningDlg() override;

    // Builds the window the first time (texts and place from the profile),
    // then shows it and puts the focus into it.
    void Open(CWnd* owner);
    // Reads both windows' fields and shows the new figures.
    void Recalculate();
    // Stores texts and place in the profile; nothing when the window was never built.
    void Save();

    const PlanningFigures& Figures() const { return m_figures; }

    CEdit m_editPlanQuantity;
    CEdit m_editTargetProfit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    const MessageMap* GetMessageMap() const override;
    void OnChangeInput();

private:
    PlanningInputs ReadInputs() const;
    void ShowFigures();
    void ShowResults();
    void ShowSensitivity();
    void ShowTornado();
    // Right of the owner where the screen has room, else over its middle.
    void PlaceBesideOwner(CWnd* owner);

    PlanningSource m_source;
    PlanningFigures m_figures;
    std::array<CStatic, kPlanResultRows> m_captions;
    std::array<CStatic, kPlanResultRows> m_values;
    CPlanningDrawing m_sensitivity;
    CPlanningDrawing m_tornado;
};
