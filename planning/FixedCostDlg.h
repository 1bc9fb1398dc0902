// The window "Fixkosten": the fixed costs line by line in five groups, what
// the founder needs to live included, the link to the main window's field
// "Fixkosten" ("Übernehmen", and one line saying whether the field still
// shows the breakdown's sum) and the three answers: break-even, minimum
// revenue with the founder's pay, cash break-even, for the year, the month
// and the working day. Modeless and owned by the main window; Escape and its
// close button hide it.
//
// The breakdown is the main window's; this window edits it. Its rows show a
// page of the breakdown's groups and lines, so a group may hold up to 100
// lines: "Weitere Zeilen" and "Vorige Zeilen" (or Bild ab, Bild auf) page.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analysis/FixedCostAnswers.h"
#include "platform/user/controls/CButton.h"
#include "platform/user/controls/CEdit.h"
#include "platform/user/controls/CStatic.h"
#include "platform/user/dialogs/CDialog.h"
#include "res/resource.h"

struct FixedCostSource {
    CWnd* price = nullptr;
    CWnd* cost = nullptr;
    CWnd* fixedCosts = nullptr;  // written by "Übernehmen"
    FixedCostBreakdown* breakdown = nullptr;
    // Price and cost as the chart reads them, for the answers.
    ExactAmount (*readAmount)(CWnd* field) = nullptr;
    // The breakdown changed: whoever shows its answers follows.
    std::function<void()> changed;
};

class CFixedCostDlg : public CDialog {
public:
    explicit CFixedCostDlg(FixedCostSource source);
    ~CFixedCostDlg() override;

    // Builds the window the first time, then shows it with the focus in its first line.
    void Open(CWnd* owner);
    // The breakdown was replaced (a calculation opened): shows it from its first line.
    void Reload();
    // The main window's fields changed.
    void Recalculate();
    // Writes the business's yearly fixed costs into the main window's field,
    // as if typed; a German box when the sum does not fit the field.
    bool Apply();

    const FixedCostAnswers& Answers() const { return m_answers; }

    std::array<CStatic, kFixedCostSlots> m_headings;
    std::array<CEdit, kFixedCostSlots> m_names;
    std::array<CEdit, kFixedCostSlots> m_amounts;
    std::array<CButton, kFixedCostSlots> m_periods;
    CEdit m_editWorkingDays;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    const MessageMap* GetMessageMap() const override;
    void OnAddLine();
    void OnRemoveLine();
    void OnPageUp();
    void OnPageDown();
    void OnApply();
    void OnChangeWorkingDays();

private:
    // A row shows a group's heading or one of its lines.
    struct Item {
        CostGroup group;
        bool heading;
        size_t line;  // in the breakdown, for a line
    };

    void Build(CWnd* owner);
    void BuildItems();
    void FillRows();
    void FillRow(int row);
    void ShowPosition();
    void ScrollTo(size_t first);
    void ShowItem(size_t item);
    void OnNameChanged(int row);
    void OnAmountChanged(int row);
    void OnPeriodClicked(int row);
    void Changed();
    void ShowSums();
    void ShowMatch();
    void ShowAnswers();
    void ShowNote();
    // The row whose controls hold the focus; -1 for none.
    int RowOf(const CWnd* wnd) const;
    const Item* ItemOfRow(int row) const;
    // True when the text changed.
    bool SetText(CWnd& control, const CString& text);
    void PlaceBesideOwner(CWnd* owner);

    FixedCostSource m_source;
    FixedCostBreakdown& Breakdown() const { return *m_source.breakdown; }
    FixedCostAnswers m_answers;
    std::vector<Item> m_items;
    size_t m_first = 0;
    // The row that last held the focus: the buttons add after it and remove it.
    int m_lastRow = 0;
    // Texts set by the window itself are no typing.
    bool m_bFilling = false;
    bool m_bShown = false;
    // What each static shows, so that an unchanged one is not set again.
    std::map<int, std::string> m_shown;
};
