// The main window: the calculator's inputs, the chart area, the two price
// questions, the banner picture and the links. Every way of closing stores the
// inputs and ends the process at once.
#pragma once

#include "analysis/PriceChangeAnalysis.h"
#include "app/CalculationCommands.h"
#include "app/InputPersistence.h"
#include "controls/CHyperLinkCtrl.h"
#include "image/CPicStatic.h"
#include "planning/FixedCostDlg.h"
#include "planning/PlanningDlg.h"
#include "platform/user/controls/CEdit.h"
#include "platform/user/controls/CStatic.h"
#include "platform/user/controls/CToolTipCtrl.h"
#include "platform/user/dialogs/CDialog.h"
#include "platform/user/window/DropFiles.h"
#include "report/BreakEvenReport.h"

// The last mouse position over the dialog, in client coordinates, for the
// banner's cursor test.
extern CPoint g_ptLastMouse;

class CQuorvexDlg : public CDialog {
public:
    explicit CQuorvexDlg(CWnd* parent = nullptr);
    ~CQuorvexDlg() override;

    CToolTipCtrl* m_pToolTip = nullptr;
    CRect m_rcBanner;
    CPicStatic m_picBanner;
    CEdit m_editPriceChange;
    CEdit m_editFixedCosts;
    CEdit m_editPrice;
    CEdit m_editCost;
    CHyperLinkCtrl m_linkHomepage;
    CHyperLinkCtrl m_linkPartner;
    CHyperLinkCtrl m_linkDeveloper;
    HICON m_hIcon = nullptr;
    // A calculation file named on the command line, opened once the window is up.
    std::string m_strStartFile;
    // Arguments it could not use, named in a message once the window is up.
    std::vector<std::string> m_unusedArguments;

    // Puts a child's window rectangle, in the parent's client coordinates, into
    // `rect`; then destroys the child, or hides it and takes its id away.
    static BOOL TakeControlRect(CWnd* parent, int id, RECT* rect, BOOL destroy, BOOL hide);

    void OnChangeInput();
    void OnPriceDecrease();
    void OnPriceIncrease();
    // Shows a banner drawn at random from the list and arms the next change.
    void ShowRandomBanner();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    const MessageMap* GetMessageMap() const override;

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnDestroy();
    void OnClose();
    void OnTimer(UINT_PTR id);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonDown(UINT flags, POINT point);
    void OnContextMenu(CWnd* wnd, POINT point);
    void OnChartCopy();
    void OnReportSaveAs();
    void OnReportPrint();
    // Opens the planning window, or brings it back to the front.
    void OnPlanning();
    // The same for the window "Fixkosten".
    void OnFixedCosts();
    void OnCalculationOpen();
    void OnCalculationSaveAs();
    void OnCalculationSave();
    void OnCalculationOpenStart();
    void OnDropFiles(HDROP drop);

public:
    // Opens a calculation file into the fields; a German box when it cannot.
    bool OpenCalculation(const std::string& path);
    // The file last opened or saved, where "Speichern" writes; empty for none.
    const std::string& CalculationPath() const { return m_strCalculationPath; }

private:
    // The start-up steps, in the order OnInitDialog takes them.
    void SetUpLinks();
    void AddPlanningToSystemMenu();
    void AddAboutToSystemMenu();
    void AddCalculationsToSystemMenu();
    // The last files below "Speichern" in the system menu, as the profile has them.
    void UpdateRecentFilesMenu();
    void OpenRecentFile(const std::string& path);
    // Says so in a message box when the data file beside the program is missing.
    bool RequiredFileFound();
    void PlaceBanner();
    void ShowStartPicture();
    void CreateBannerToolTip();

    InputFields Inputs();
    // The report of what the fields hold now.
    BreakEvenReport CurrentReport();
    // Ctrl+C (unless an edit holds a selection), Ctrl+S and Ctrl+P.
    bool HandleReportKeys(const MSG* msg);
    // Ctrl+O and Ctrl+Shift+S.
    bool HandleCalculationKeys(const MSG* msg);
    CalculationFields CalculationInputs();
    // The name saving writes, before one is made up from the file's name.
    std::string TypedName();
    bool SaveCalculationTo(const std::string& path);
    void AskPriceQuestion(PriceDirection direction);
    // Stores the inputs and ends the process; every way of closing ends here.
    void SaveAndExit();
    std::unique_ptr<CToolTipCtrl> m_toolTip;

public:
    // The fixed costs line by line, which the window "Fixkosten" edits and
    // the planning window, the report and the calculation files read.
    FixedCostBreakdown m_breakdown = DefaultFixedCostBreakdown();
    // Built on first use; follows every change of the fields.
    CPlanningDlg m_planning;
    CFixedCostDlg m_fixedCosts;
    std::string m_strCalculationPath;
    // The file's own parts the fields do not show (name, note, unknown keys),
    // kept for saving; the planning inputs are the planning window's.
    Calculation m_calculation;
    bool m_bRecentSeparator = false;
};
