// The path of a key press as the architecture page tells it, against a real
// one: the digit 5 typed into the price field with the planning window open
// passes every step of the page's table, in the table's order, in the file
// and function the step names and with the message it names; and every
// place the key passes is a step of the table.
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "app/BreakEvenChart.h"
#include "app/QuorvexDlg.h"
#include "chart/DataChart.h"
#include "platform/core/CallTrace.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "res/resource.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScratchFiles.h"

namespace {

using platform::TracedCall;
using platform::qt::WidgetOf;

CWinApp g_app;

struct Step {
    int number = 0;
    std::string file;
    std::vector<std::string> functions;
    UINT message = 0;  // none named
};

std::vector<std::string> Quoted(const std::string& text) {
    std::vector<std::string> names;
    const std::regex quoted("`([^`]+)`");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

// The messages the page may name for a step of the key path.
UINT MessageNamed(const std::string& name) {
    static const std::map<std::string, UINT> messages = {
        {"WM_KEYDOWN", WM_KEYDOWN}, {"WM_KEYUP", WM_KEYUP}, {"WM_CHAR", WM_CHAR}, {"WM_COMMAND", WM_COMMAND}};
    const auto found = messages.find(name);
    return found == messages.end() ? 0 : found->second;
}

// The rows "| step | `file` | `Function`, ... | `WM_...` | what happens |"
// of the table under the heading of the key path.
std::vector<Step> KeyPathSteps(const std::string& page, std::string& problem) {
    std::ifstream in(page);
    if (!in) {
        problem = "cannot read " + page;
        return {};
    }
    std::vector<Step> steps;
    bool inSection = false;
    const std::regex row(R"(^\| *([0-9]+) *\| *`([^`]+)` *\|([^|]*)\|([^|]*)\|)");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## The path of a key press";
        std::smatch match;
        if (!inSection || !std::regex_search(line, match, row)) continue;
        Step step{std::stoi(match[1]), match[2], Quoted(match[3]), 0};
        for (const std::string& name : Quoted(match[4])) {
            step.message = MessageNamed(name);
            if (!step.message) problem += "step " + std::to_string(step.number) + " names `" + name + "`; ";
        }
        steps.push_back(step);
    }
    if (steps.empty()) problem = "no steps of the key path in " + page;
    return steps;
}

// A source as the compiler was given it ("../app/X.cpp", "/src/app/X.cpp")
// is the page's file when it ends in it at a folder's edge.
bool SameFile(const std::string& compiled, const std::string& named) {
    if (compiled.size() < named.size() || compiled.compare(compiled.size() - named.size(), named.size(), named) != 0)
        return false;
    return compiled.size() == named.size() || compiled[compiled.size() - named.size() - 1] == '/';
}

bool Names(const Step& step, const std::string& function) {
    for (const std::string& name : step.functions)
        if (name == function) return true;
    return false;
}

std::string Describe(const TracedCall& call, UINT message) {
    std::ostringstream out;
    out << call.file << " " << call.function << " (message 0x" << std::hex << message << ")";
    return out.str();
}

class KeyPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::EnsureRequiredDataFile();
        dialog = std::make_unique<CQuorvexDlg>();
        ASSERT_TRUE(dialog->Create(IDD_QUORVEX_DIALOG));
        dialog->m_editPrice.SetWindowText("12");
        dialog->m_editCost.SetWindowText("7");
        dialog->m_editFixedCosts.SetWindowText("1000");
        dialog->SendMessage(WM_COMMAND, ID_PLANNING_OPEN);
        dialog->m_planning.m_editPlanQuantity.SetWindowText("300");
        QApplication::processEvents();
        QWidget* price = WidgetOf(&dialog->m_editPrice);
        price->activateWindow();
        price->setFocus();
        window = WidgetOf(dialog.get())->windowHandle();
        QTest::keyClick(window, Qt::Key_End);
        QApplication::processEvents();
    }
    void TearDown() override {
        dialog.reset();
        delete g_pDataChart;
        g_pDataChart = nullptr;
    }

    fixtures::TempDir profile{"key-path"};
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", profile.path().c_str()};
    ScopedRecordingServices services;
    std::unique_ptr<CQuorvexDlg> dialog;
    QWindow* window = nullptr;
};

TEST_F(KeyPathTest, ARealKeyPressGoesTheWayThePageTells) {
    std::string problem;
    const std::vector<Step> steps = KeyPathSteps(QUORVEX_SOURCE_DIR "/docs/ARCHITECTURE.md", problem);
    ASSERT_TRUE(problem.empty()) << problem;

    std::vector<TracedCall> calls;
    {
        platform::CallRecording recording;
        QTest::keyPress(window, Qt::Key_5);
        calls = recording.Calls();
    }
    QTest::keyRelease(window, Qt::Key_5);
    QApplication::processEvents();
    CString price;
    dialog->m_editPrice.GetWindowText(price);
    ASSERT_EQ(std::string(price.GetString()), "125") << "the key reached the price field";

    // The message in hand at each place: its own, else the last one named before it.
    std::vector<UINT> inHand;
    inHand.reserve(calls.size());
    UINT last = 0;
    for (const TracedCall& call : calls) inHand.push_back(last = call.message ? call.message : last);

    size_t next = 0;
    for (const Step& step : steps) {
        size_t at = next;
        while (at < calls.size() && !(SameFile(calls[at].file, step.file) && Names(step, calls[at].function) &&
                                      (!step.message || inHand[at] == step.message)))
            ++at;
        ASSERT_LT(at, calls.size()) << "step " << step.number << " (" << step.file
                                    << ") is not where the key went after "
                                    << (next ? Describe(calls[next - 1], inHand[next - 1]) : "its start");
        next = at + 1;
    }

    for (size_t i = 0; i < calls.size(); ++i) {
        bool told = false;
        for (const Step& step : steps)
            told = told || (SameFile(calls[i].file, step.file) && Names(step, calls[i].function));
        EXPECT_TRUE(told) << "the key passes " << Describe(calls[i], inHand[i]) << ", which the page leaves out";
    }
}

}  // namespace
