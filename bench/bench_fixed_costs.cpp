// One keystroke in the window "Fixkosten" with all three windows open: a
// real key event to the window's rent amount (1.000 and 1.0001 in turn), the
// sums, the answers, the line about the main window's field and the planning
// window's rows recalculated, and every paint it asks for done before the
// clock stops. Callgrind counts one keystroke alone with
// --toggle-collect='*FixedCostWindows::Type*'.
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "app/BreakEvenChart.h"
#include "app/QuorvexDlg.h"
#include "chart/DataChart.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "res/resource.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScratchFiles.h"

namespace {

using platform::qt::WidgetOf;

CWinApp g_app;

// The main window with price 50, cost 30 and fixed costs 12.000, the
// planning window with a plan and a target, and the window "Fixkosten" with
// a rent and the founder's pay; the focus at the end of the rent.
struct FixedCostWindows {
    FixedCostWindows() {
        fixtures::EnsureRequiredDataFile();
        dialog = std::make_unique<CQuorvexDlg>();
        dialog->Create(IDD_QUORVEX_DIALOG);
        dialog->m_editPrice.SetWindowText("50");
        dialog->m_editCost.SetWindowText("30");
        dialog->m_editFixedCosts.SetWindowText("12.000");
        dialog->SendMessage(WM_COMMAND, ID_PLANNING_OPEN);
        dialog->m_planning.m_editPlanQuantity.SetWindowText("900");
        dialog->m_planning.m_editTargetProfit.SetWindowText("5.000");
        dialog->SendMessage(WM_COMMAND, ID_FIXED_COSTS_OPEN);
        QApplication::processEvents();
        dialog->m_fixedCosts.m_amounts[1].SetWindowText("1.000");
        dialog->m_fixedCosts.m_amounts[11].SetWindowText("2.000");
        window = WidgetOf(&dialog->m_fixedCosts)->windowHandle();
        QWidget* rent = WidgetOf(&dialog->m_fixedCosts.m_amounts[1]);
        rent->activateWindow();
        rent->setFocus();
        QTest::keyClick(window, Qt::Key_End);
        QApplication::processEvents();
    }
    ~FixedCostWindows() {
        dialog.reset();
        delete g_pDataChart;
        g_pDataChart = nullptr;
    }
    FixedCostWindows(const FixedCostWindows&) = delete;
    FixedCostWindows& operator=(const FixedCostWindows&) = delete;

    void Keystroke() { Type(++count % 2 ? Qt::Key_1 : Qt::Key_Backspace); }
    [[gnu::noinline]] void Type(Qt::Key key) {
        QTest::keyClick(window, key);
        QApplication::processEvents();
    }

    fixtures::TempDir profile{"bench-fixed-costs"};
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", profile.path().c_str()};
    ScopedRecordingServices services;
    std::unique_ptr<CQuorvexDlg> dialog;
    QWindow* window = nullptr;
    int count = 0;
};

void BM_KeystrokeInFixedCosts(benchmark::State& state) {
    FixedCostWindows windows;
    // First uses of fonts and widgets off the clock.
    for (int i = 0; i < 4; ++i) windows.Keystroke();
    for (auto _ : state) windows.Keystroke();
}
BENCHMARK(BM_KeystrokeInFixedCosts)->Unit(benchmark::kMicrosecond);

}  // namespace
