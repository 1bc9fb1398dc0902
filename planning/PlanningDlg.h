// The planning window "Planung": plan quantity and target profit, and what
// they mean at the main window's price, cost and fixed costs: the result
// rows, the sensitivity table and the tornado chart, recalculated on every
// keystroke in either window; below them the comparison of the current
// calculation with up to two calculation files ("Vergleich"). Modeless and
// owned by the main window; Escape and its close button hide it, and it
// keeps its texts and compared files while the program runs.
//
// Each section of the window is one step of ShowFigures; a new section gets
// its controls in the template and its step there.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Comparison.h"
#include "analysis/FixedCostAnswers.h"
#include "analysis/PlanningFigures.h"
#include "planning/ComparedFile.h"
#include "planning/PlanningDrawing.h"
#include "planning/PlanningPersistence.h"
#include "platform/user/controls/CEdit.h"
#include "platform/user/controls/CStatic.h"
#include "platform/user/dialogs/CDialog.h"
#include "platform/user/window/DropFiles.h"
#include "res/resource.h"

// The main window's fields the figures are computed from, and how the
// window asks for a file to compare (the main window's file dialog).
struct PlanningSource {
    CWnd* price = nullptr;
    CWnd* cost = nullptr;
    CWnd* fixedCosts = nullptr;
    CWnd* priceChange = nullptr;
    // The file chosen, or empty when the dialog was cancelled.
    std::string (*askCalculation)(CWnd* owner) = nullptr;
    // The fixed costs line by line, whose answers the results show too, and
    // how the window "Fixkosten" is opened.
    const FixedCostBreakdown* breakdown = nullptr;
    std::function<void()> openFixedCosts;
};

class CPlanningDlg : public CDialog {
public:
    explicit CPlanningDlg(const PlanningSource& source);
    ~CPlanningDlg() override;

    // Builds the window the first time (texts and place from the profile),
    // then shows it and puts the focus into it.
    void Open(CWnd* owner);
    // Puts the texts into the two fields as if they had been typed; the
    // first time builds the window without showing it.
    void SetTexts(CWnd* owner, const PlanningTexts& texts);
    // What the two fields hold; the profile's texts while the window was never built.
    PlanningTexts Texts() const;
    // Reads both windows' fields and shows the new figures.
    void Recalculate();
    // Stores texts and place in the profile; nothing when the window was never built.
    void Save();

    // Adds a file to the comparison; a German box when it cannot be read,
    // is compared already or there is no room for it.
    bool AddComparisonFile(const std::string& path);
    // `index` counts the compared files from 0.
    void RemoveComparisonFile(size_t index);
    // The current calculation first, then the files in the order they came.
    const std::vector<ComparisonColumn>& ComparisonColumns() const { return m_columns; }
    const std::vector<ComparedFile>& ComparedFiles() const { return m_compared; }

    const PlanningFigures& Figures() const { return m_figures; }
    const FixedCostAnswers& FixedCosts() const { return m_fixedCostAnswers; }

    CEdit m_editName;
    CEdit m_editPlanQuantity;
    CEdit m_editTargetProfit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    const MessageMap* GetMessageMap() const override;
    void OnChangeInput();
    void OnChangeName();
    void OnCompareAdd();
    void OnCompareRemoveFirst();
    void OnCompareRemoveSecond();
    void OnFixedCosts();
    void OnDropFiles(HDROP drop);

private:
    void Build(CWnd* owner);
    ComparisonInputs ReadInputs();
    void ShowFigures();
    void ShowResults();
    void ShowFixedCostAnswers();
    void ShowSensitivity();
    void ShowTornado();
    void ShowComparison();
    void ComparedFilesChanged();
    // The buttons as the compared files allow; the focus leaves a button that goes grey.
    void EnableComparisonButtons();
    // Right of the owner where the screen has room, else over its middle.
    void PlaceBesideOwner(CWnd* owner);

    PlanningSource m_source;
    ComparisonInputs m_current;
    PlanningFigures m_figures;
    std::array<CStatic, kPlanResultRows> m_captions;
    std::array<CStatic, kPlanResultRows> m_values;
    FixedCostAnswers m_fixedCostAnswers;
    CPlanningDrawing m_sensitivity;
    CPlanningDrawing m_tornado;
    CPlanningDrawing m_comparison;
    std::vector<ComparedFile> m_compared;
    std::vector<ComparisonColumn> m_columns;
    // What each drawing was last asked to paint, so that a keystroke which
    // changes none of its figures (the target profit for the table) paints
    // nothing of it again.
    std::optional<std::array<SensitivityRow, kSensitivityPercents.size()>> m_shownSensitivity;
    std::optional<TornadoFigures> m_shownTornado;
    std::optional<std::vector<ComparisonColumn>> m_shownColumns;
    // The figure each result row shows, so that an unchanged row is neither
    // formatted nor told to a screen reader again.
    std::array<std::optional<PlanningFigure>, kPlanResultRows> m_shownResults;
    // Its place is worth keeping only once the user has seen it.
    bool m_bShown = false;
};
