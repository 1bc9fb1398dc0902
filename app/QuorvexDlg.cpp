/*
 * Runs the main window: it turns typing, keys, menu entries, dropped files and mouse events into
 * recalculations, file operations and reports. A change of price, cost or fixed costs ends in
 * OnChangeInput, which renews the chart and then the planning and fixed cost windows.
 * m_calculation, m_strCalculationPath and m_breakdown describe the open calculation, and opening
 * or saving a file updates them. Shortcuts are posted as WM_COMMAND and system menu entries arrive
 * in OnSysCommand, but both reach the same handlers. The inputs go to the profile before the
 * program exits.
 */
#include "app/QuorvexDlg.h"

#include <ctime>
#include <filesystem>
#include <utility>

#include "analysis/PriceChangeAnalysis.h"
#include "app/AboutDlg.h"
#include "app/BreakEvenChart.h"
#include "app/CommandLineInfo.h"
#include "app/ReportCommands.h"
#include "banner/BannerList.h"
#include "banner/BannerRotation.h"
#include "planning/FixedCostPersistence.h"
#include "platform/core/CallTrace.h"
#include "platform/user/controls/CMenu.h"
#include "platform/user/input/Input.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/shell/Services.h"
#include "platform/user/shell/Shell.h"
#include "platform/user/window/Accessibility.h"
#include "platform/user/window/CPaintDC.h"
#include "res/QuorvexResources.h"
#include "res/Settings.h"
#include "res/resource.h"
#include "util/NumberFormat.h"
#include "util/PathHelpers.h"
#include "util/SysInfo.h"

// The last mouse position in the dialog's client coordinates. OnMouseMove sets it for OnSetCursor,
// whose message carries no position.
CPoint g_ptLastMouse;

namespace {
constexpr const char* kRequiredFile = "berechnung1.dat";
constexpr const char* kStartPicturePattern = "%sberechnung%d.dat";
constexpr int kStartPictureNumber = 13;
constexpr int kBannerWidth = 83;
constexpr int kBannerHeight = 554;

// Price and cost as the chart reads them.
ExactAmount ReadChartAmount(CWnd* field) {
    return ExactAmount::FromReadNumber(ReadNumberFromWindow(0, field, true), 0);
}
}  // namespace

// Both side windows get pointers to this dialog's edits and to m_breakdown, so they work on the
// same data instead of on copies. The pointers are taken before any control exists and must not be
// used for reading until the dialog is initialised. The planning window's request to open the
// fixed costs is posted, while a change in the fixed costs recalculates the planning directly.
CQuorvexDlg::CQuorvexDlg(CWnd* parent)
    : CDialog(IDD_QUORVEX_DIALOG, parent),
      m_planning(PlanningSource{&m_editPrice, &m_editCost, &m_editFixedCosts, &m_editPriceChange,
                                &AskCalculationToCompare, &m_breakdown,
                                [this] { PostMessage(WM_COMMAND, ID_FIXED_COSTS_OPEN); }}),
      m_fixedCosts(FixedCostSource{&m_editPrice, &m_editCost, &m_editFixedCosts, &m_breakdown, &ReadChartAmount,
                                   [this] { m_planning.Recalculate(); }}) {
    UseQuorvexResources();
    m_hIcon = AfxLoadIcon(IDR_MAINFRAME);
    m_picBanner.m_strBannerUrl = settings::kHomepageUrl;
}

CQuorvexDlg::~CQuorvexDlg() = default;

void CQuorvexDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BANNER, m_picBanner);
    DDX_Control(pDX, IDC_PRICE_CHANGE, m_editPriceChange);
    DDX_Control(pDX, IDC_FIXED_COSTS, m_editFixedCosts);
    DDX_Control(pDX, IDC_PRICE, m_editPrice);
    DDX_Control(pDX, IDC_COST, m_editCost);
    DDX_Control(pDX, IDC_LINK_HOMEPAGE, m_linkHomepage);
    DDX_Control(pDX, IDC_LINK_PARTNER, m_linkPartner);
    DDX_Control(pDX, IDC_LINK_DEVELOPER, m_linkDeveloper);
}

const MessageMap* CQuorvexDlg::GetMessageMap() const {
    // IDC_PRICE_CHANGE has no EN_CHANGE entry: the price change affects neither chart nor
    // break-even, and is read only when a price question, a report or a save needs it.
    static const MessageEntry entries[] = {
        OnMessage<WM_SYSCOMMAND, &CQuorvexDlg::OnSysCommand>(),
        OnMessage<WM_PAINT, &CQuorvexDlg::OnPaint>(),
        OnMessage<WM_QUERYDRAGICON, &CQuorvexDlg::OnQueryDragIcon>(),
        OnMessage<WM_DESTROY, &CQuorvexDlg::OnDestroy>(),
        OnCommand<EN_CHANGE, IDC_COST, &CQuorvexDlg::OnChangeInput>(),
        OnCommand<BN_CLICKED, IDC_PRICE_DECREASE, &CQuorvexDlg::OnPriceDecrease>(),
        OnCommand<BN_CLICKED, IDC_PRICE_INCREASE, &CQuorvexDlg::OnPriceIncrease>(),
        OnMessage<WM_CLOSE, &CQuorvexDlg::OnClose>(),
        OnCommand<EN_CHANGE, IDC_PRICE, &CQuorvexDlg::OnChangeInput>(),
        OnCommand<EN_CHANGE, IDC_FIXED_COSTS, &CQuorvexDlg::OnChangeInput>(),
        OnMessage<WM_TIMER, &CQuorvexDlg::OnTimer>(),
        OnMessage<WM_SETCURSOR, &CQuorvexDlg::OnSetCursor>(),
        OnMessage<WM_MOUSEMOVE, &CQuorvexDlg::OnMouseMove>(),
        OnMessage<WM_LBUTTONDOWN, &CQuorvexDlg::OnLButtonDown>(),
        OnMessage<WM_CONTEXTMENU, &CQuorvexDlg::OnContextMenu>(),
        OnCommand<0, ID_CHART_COPY, &CQuorvexDlg::OnChartCopy>(),
        OnCommand<0, ID_REPORT_SAVE_AS, &CQuorvexDlg::OnReportSaveAs>(),
        OnCommand<0, ID_REPORT_PRINT, &CQuorvexDlg::OnReportPrint>(),
        OnCommand<0, ID_PLANNING_OPEN, &CQuorvexDlg::OnPlanning>(),
        OnCommand<0, ID_FIXED_COSTS_OPEN, &CQuorvexDlg::OnFixedCosts>(),
        OnCommand<0, ID_CALCULATION_OPEN, &CQuorvexDlg::OnCalculationOpen>(),
        OnCommand<0, ID_CALCULATION_SAVE_AS, &CQuorvexDlg::OnCalculationSaveAs>(),
        OnCommand<0, ID_CALCULATION_SAVE, &CQuorvexDlg::OnCalculationSave>(),
        OnCommand<0, ID_CALCULATION_OPEN_START, &CQuorvexDlg::OnCalculationOpenStart>(),
        OnMessage<WM_DROPFILES, &CQuorvexDlg::OnDropFiles>(),
    };
    // The link to the base class's map lets CDialog handle what has no entry here.
    static const MessageMap map{CDialog::GetMessageMap(), entries};
    return &map;
}

InputFields CQuorvexDlg::Inputs() {
    // Filled by position, with cost first, whereas CalculationInputs has price first. All members
    // are CWnd pointers, so the compiler would accept a swapped pair.
    return InputFields{&m_editCost, &m_editPrice, &m_editFixedCosts, &m_editPriceChange};
}

// Reports a control's rectangle in the parent's client coordinates and, on request, removes the
// control; `destroy` wins over `hide`. Without a parent or control it returns FALSE and leaves
// `rect` alone. The rectangle is taken first because a destroyed window has none.
BOOL CQuorvexDlg::TakeControlRect(CWnd* parent, int id, RECT* rect, BOOL destroy, BOOL hide) {
    if (!parent) return FALSE;
    CWnd* child = parent->GetDlgItem(id);
    if (!child) return FALSE;
    CRect windowRect;
    child->GetWindowRect(&windowRect);
    parent->ScreenToClient(&windowRect);
    if (rect) *rect = windowRect;
    if (destroy) {
        child->DestroyWindow();
    } else if (hide) {
        child->ShowWindow(SW_HIDE);
        // With its id gone, a later GetDlgItem for the old id no longer finds the hidden control.
        child->SetDlgCtrlID(-1);
    }
    return TRUE;
}

// The order of the steps matters. The base class comes first, since it attaches the edits through
// DoDataExchange; every later step relies on them.
BOOL CQuorvexDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetUpLinks();
    AddPlanningToSystemMenu();
    AddAboutToSystemMenu();
    AddCalculationsToSystemMenu();
    DragAcceptFiles(m_hWnd, TRUE);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    // Must precede the first calculation, which creates the chart in g_rcChart. Destroying the
    // placeholder also frees IDC_CHART_AREA, the id the chart window takes.
    TakeControlRect(this, IDC_CHART_AREA, &g_rcChart, TRUE, FALSE);
    // Before the inputs, because setting their texts can already trigger a recalculation that uses
    // the breakdown.
    m_breakdown = RestoreFixedCosts();
    RestoreInputs(Inputs());
    // Called directly, so the first calculation does not depend on the restored texts having sent
    // a change notification.
    OnChangeInput();
    if (!RequiredFileFound()) {
        // Posted, so the window closes only after its initialisation has returned.
        PostMessage(WM_CLOSE);
        return FALSE;
    }
    CenterWindow();
    // Sets m_rcBanner, which CreateBannerToolTip needs below.
    PlaceBanner();
    std::srand(static_cast<unsigned>(Services().Now()));
    ShowStartPicture();
    CreateBannerToolTip();
    LoadBannerList(this);
    // Posted as well: a message box or a failing file then appears over the finished window and
    // not in the middle of its initialisation.
    if (!m_strStartFile.empty() || !m_unusedArguments.empty()) PostMessage(WM_COMMAND, ID_CALCULATION_OPEN_START);
    return TRUE;
}

void CQuorvexDlg::SetUpLinks() {
    m_linkHomepage.SetLinkText(settings::kHomepageUrl);
    m_linkHomepage.SetLinkUrl(settings::kHomepageUrl);
    m_linkHomepage.SetToolTipText(settings::kHomepageToolTip);
    m_linkPartner.SetLinkText(settings::kPartnerHost);
    m_linkPartner.SetLinkUrl(settings::kPartnerUrl);
    m_linkPartner.SetToolTipText(settings::kPartnerToolTip);
    m_linkDeveloper.SetLinkText(settings::kDeveloperHost);
    m_linkDeveloper.SetLinkUrl(settings::kDeveloperUrl);
    m_linkDeveloper.SetToolTipText(settings::kDeveloperToolTip);
}

// GetSystemMenu(FALSE) returns the window's own copy of the system menu, which may be changed;
// TRUE would reset it and drop the entries added so far.
void CQuorvexDlg::AddPlanningToSystemMenu() {
    CMenu* systemMenu = GetSystemMenu(FALSE);
    if (!systemMenu) return;
    systemMenu->AppendMenu(MF_SEPARATOR);
    systemMenu->AppendMenu(MF_STRING, IDM_PLANNING, kPlanningMenuText);
    systemMenu->AppendMenu(MF_STRING, IDM_FIXED_COSTS, kFixedCostsMenuText);
}

void CQuorvexDlg::AddAboutToSystemMenu() {
    CMenu* systemMenu = GetSystemMenu(FALSE);
    if (!systemMenu) return;
    const char* aboutText = AfxFindString(IDS_ABOUTBOX);
    // Without a text the separator is left out too, and AddCalculationsToSystemMenu then finds no
    // About entry and adds its own at the very end.
    if (!aboutText || !*aboutText) return;
    systemMenu->AppendMenu(MF_SEPARATOR);
    systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText);
}

void CQuorvexDlg::AddCalculationsToSystemMenu() {
    CMenu* systemMenu = GetSystemMenu(FALSE);
    if (!systemMenu) return;
    // Before the About entry's separator, which stays at the end.
    const int count = systemMenu->GetMenuItemCount();
    // The About entry and its separator are the last two items. With 12 items they are at 10 and
    // 11, so inserting starts at 10 and pushes both down.
    const bool about = count >= 2 && systemMenu->GetMenuItemID(count - 1) == IDM_ABOUTBOX;
    UINT position = static_cast<UINT>(about ? count - 2 : count);
    for (const auto& [id, text] : {std::pair<UINT, const char*>{0, nullptr},
                                   {IDM_CALCULATION_OPEN, "Berechnung &öffnen...\tStrg+O"},
                                   {IDM_CALCULATION_SAVE_AS, "Berechnung speichern &unter...\tStrg+Umschalt+S"},
                                   {IDM_CALCULATION_SAVE, "Speic&hern"}})
        systemMenu->InsertMenu(position++, MF_BYPOSITION | (text ? MF_STRING : MF_SEPARATOR), id, text);
    UpdateRecentFilesMenu();
}

// Rebuilds the recent files below the save entry from the profile, so it has to run after every
// change of that list. The result is the save entry, a separator and the files, or no separator
// when there are no files.
void CQuorvexDlg::UpdateRecentFilesMenu() {
    CMenu* systemMenu = GetSystemMenu(FALSE);
    if (!systemMenu) return;
    // The ids are 0x10 apart because OnSysCommand masks out the lowest four bits; closer ids would
    // fall together. All slots are tried, whether or not they are in the menu.
    for (int i = 0; i < kRecentFileCount; ++i)
        systemMenu->DeleteMenu(IDM_RECENT_FILE_FIRST + 0x10 * static_cast<UINT>(i), MF_BYCOMMAND);
    // The save entry is the anchor, looked up by id because its position depends on what else the
    // menu holds.
    int save = -1;
    for (int i = 0; i < systemMenu->GetMenuItemCount(); ++i)
        if (systemMenu->GetMenuItemID(i) == IDM_CALCULATION_SAVE) save = i;
    if (save < 0) return;
    // A separator has no id to delete it by, so m_bRecentSeparator remembers that it exists. With
    // the files already gone it stands directly after the save entry; without the flag this would
    // delete whatever follows, such as the separator before About.
    if (m_bRecentSeparator) systemMenu->DeleteMenu(static_cast<UINT>(save + 1), MF_BYPOSITION);
    const std::vector<std::string> files = RecentFiles();
    m_bRecentSeparator = !files.empty();
    if (files.empty()) return;
    UINT position = static_cast<UINT>(save + 1);
    systemMenu->InsertMenu(position++, MF_BYPOSITION | MF_SEPARATOR);
    for (size_t i = 0; i < files.size(); ++i)
        systemMenu->InsertMenu(position++, MF_BYPOSITION | MF_STRING,
                               IDM_RECENT_FILE_FIRST + 0x10 * static_cast<UINT>(i),
                               RecentFileMenuText(static_cast<int>(i), files[i]).c_str());
}

bool CQuorvexDlg::RequiredFileFound() {
    CSysInfo sysInfo;
    // The folder and the name are joined as they are, so m_szModuleDir has to end with a path
    // separator. The same holds for the start picture.
    const CString requiredPath = CString(sysInfo.m_szModuleDir) + kRequiredFile;
    if (FileExists(requiredPath)) return true;
    CString text;
    text.Format("Die Datei\n\n'%s'\n\nkonnte nicht gefunden werden!", requiredPath.GetString());
    MessageBox(text, "Fehler", MB_OK | MB_ICONSTOP);
    return false;
}

// Changes only the banner's size, then stores its rectangle in client coordinates. The tooltip,
// the hand cursor and the click all test against that rectangle.
void CQuorvexDlg::PlaceBanner() {
    m_picBanner.SetWindowPos(nullptr, 0, 0, kBannerWidth, kBannerHeight, SWP_NOMOVE | SWP_NOZORDER);
    m_picBanner.GetWindowRect(&m_rcBanner);
    ScreenToClient(&m_rcBanner);
}

void CQuorvexDlg::ShowStartPicture() {
    CSysInfo sysInfo;
    CString startPicture;
    // Gives "berechnung13.dat" in the module's folder.
    startPicture.Format(kStartPicturePattern, sysInfo.m_szModuleDir, kStartPictureNumber);
    m_picBanner.ReplacePicture(startPicture);
}

void CQuorvexDlg::CreateBannerToolTip() {
    // m_toolTip owns the control; m_pToolTip is only a view of it and is null until now, which is
    // why PreTranslateMessage checks it.
    m_toolTip = std::make_unique<CToolTipCtrl>();
    m_pToolTip = m_toolTip.get();
    m_pToolTip->Create(this);
    // The tool belongs to the dialog and covers a rectangle of it, not the banner's own window, so
    // m_rcBanner must already be set.
    m_pToolTip->AddTool(this, settings::kHomepageToolTip, &m_rcBanner, kBannerToolId);
    m_pToolTip->SetToolRect(this, kBannerToolId, &m_rcBanner);
    m_pToolTip->Activate(TRUE);
    SetAccessibleName(&m_picBanner, settings::kHomepageToolTip);
}

BOOL CQuorvexDlg::PreTranslateMessage(MSG* msg) {
    platform::TraceCall(msg ? msg->message : 0);
    // Relayed before the shortcuts, since a handled key returns at once and the tooltip would miss
    // the message.
    if (m_pToolTip) m_pToolTip->RelayEvent(msg);
    if (HandleCalculationKeys(msg) || HandleReportKeys(msg)) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

// Handles the shortcuts with Ctrl alone. Shift is left to HandleCalculationKeys, so Ctrl+S saves
// the report and Ctrl+Shift+S the calculation. Alt is excluded because AltGr arrives as Ctrl+Alt
// and is needed for typing. A negative key state means the key is down.
bool CQuorvexDlg::HandleReportKeys(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return false;
    const bool control = GetAsyncKeyState(VK_CONTROL) < 0;
    if (!control || GetAsyncKeyState(VK_SHIFT) < 0 || GetAsyncKeyState(VK_MENU) < 0) return false;
    switch (msg->wParam) {
    case 'C': {
        // A selection in an edit is the edit's to copy.
        CWnd* focus = GetFocus();
        for (CEdit* edit : {&m_editPrice, &m_editCost, &m_editFixedCosts, &m_editPriceChange}) {
            if (focus != edit) continue;
            int start = 0, end = 0;
            edit->GetSel(start, end);
            // False passes the key on to the edit. With the focus in an edit but nothing selected,
            // the chart is copied.
            if (start != end) return false;
        }
        PostMessage(WM_COMMAND, ID_CHART_COPY);
        return true;
    }
    case 'S': PostMessage(WM_COMMAND, ID_REPORT_SAVE_AS); return true;
    case 'P': PostMessage(WM_COMMAND, ID_REPORT_PRINT); return true;
    case 'L': PostMessage(WM_COMMAND, ID_PLANNING_OPEN); return true;
    case 'K': PostMessage(WM_COMMAND, ID_FIXED_COSTS_OPEN); return true;
    default: return false;
    }
}

// Shift decides here as well: O counts only without it and S only with it. Ctrl+S without Shift
// returns false and so reaches HandleReportKeys.
bool CQuorvexDlg::HandleCalculationKeys(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return false;
    if (GetAsyncKeyState(VK_CONTROL) >= 0 || GetAsyncKeyState(VK_MENU) < 0) return false;
    const bool shift = GetAsyncKeyState(VK_SHIFT) < 0;
    if (msg->wParam == 'O' && !shift) {
        PostMessage(WM_COMMAND, ID_CALCULATION_OPEN);
        return true;
    }
    if (msg->wParam == 'S' && shift) {
        PostMessage(WM_COMMAND, ID_CALCULATION_SAVE_AS);
        return true;
    }
    return false;
}

CalculationFields CQuorvexDlg::CalculationInputs() {
    // By position, price before cost, unlike Inputs().
    return CalculationFields{&m_editPrice, &m_editCost, &m_editFixedCosts, &m_editPriceChange};
}

// Makes a file the open calculation. It is read into a local object first, so a failure leaves
// fields, path and breakdown as they were. A file without a breakdown gets the default one;
// otherwise the previous calculation's fixed cost items would stay and be saved into this file.
bool CQuorvexDlg::OpenCalculation(const std::string& given) {
    const std::string path = AbsoluteCalculationPath(given);
    Calculation calculation;
    if (!LoadCalculation(this, path, calculation)) return false;
    m_calculation = calculation;
    m_strCalculationPath = path;
    // Before the fields, whose change recalculates every window.
    m_breakdown = calculation.breakdown.value_or(DefaultFixedCostBreakdown());
    m_fixedCosts.Reload();
    SetFieldsFrom(CalculationInputs(), calculation);
    m_planning.SetTexts(
        this, PlanningTexts{calculation.planQuantity, calculation.targetProfit, NameAsField(calculation.name)});
    RememberRecentFile(path);
    UpdateRecentFilesMenu();
    return true;
}

bool CQuorvexDlg::SaveCalculationTo(const std::string& path) {
    // Starts from the opened calculation, so its note and unknown keys, which have no field here,
    // survive the save.
    Calculation calculation = CalculationFromFields(CalculationInputs(), m_calculation);
    const PlanningTexts planning = m_planning.Texts();
    calculation.planQuantity = planning.planQuantity.str();
    calculation.targetProfit = planning.targetProfit.str();
    // The copy may still carry the breakdown it was opened with. One emptied since then must not
    // be written back.
    calculation.breakdown.reset();
    if (IsFilledIn(m_breakdown)) calculation.breakdown = m_breakdown;
    calculation.name = TypedName();
    // A name made up from the file's name is the file's alone: the next
    // "Speichern unter" makes up the next file's.
    const bool madeUp = calculation.name.empty();
    // Saving without a name to "Angebot.quorvex" writes the name "Angebot" into the file, while
    // m_calculation.name ends up empty.
    if (madeUp) calculation.name = std::filesystem::path(path).stem().string();
    // Members change only after a successful write; otherwise the next save would go to a path
    // that never worked.
    if (!StoreCalculation(this, path, calculation)) return false;
    m_calculation = calculation;
    if (madeUp) m_calculation.name.clear();
    m_strCalculationPath = path;
    RememberRecentFile(path);
    UpdateRecentFilesMenu();
    return true;
}

void CQuorvexDlg::OnCalculationOpen() {
    const std::string path = AskCalculationToOpen(this);
    if (!path.empty()) OpenCalculation(path);
}

void CQuorvexDlg::OnCalculationSaveAs() {
    const std::string path = AskCalculationToSave(this, m_strCalculationPath);
    if (!path.empty()) SaveCalculationTo(path);
}

void CQuorvexDlg::OnCalculationSave() {
    // Nothing opened yet: saving asks for the name, as every program does.
    if (m_strCalculationPath.empty()) OnCalculationSaveAs();
    else SaveCalculationTo(m_strCalculationPath);
}

void CQuorvexDlg::OnCalculationOpenStart() {
    // Both the arguments and the start file are taken out of their members before use, so a
    // repeated command finds nothing left to do.
    const std::string unused = UnusedArgumentsMessage(m_unusedArguments);
    m_unusedArguments.clear();
    if (!unused.empty()) MessageBox(unused.c_str(), "Fehler", MB_OK | MB_ICONSTOP);
    const std::string path = std::move(m_strStartFile);
    // A moved-from string has unspecified content, so it is emptied explicitly.
    m_strStartFile.clear();
    if (!path.empty()) OpenCalculation(path);
}

void CQuorvexDlg::OnDropFiles(HDROP drop) {
    std::string path;
    // The index 0xFFFFFFFF asks for the number of files. Only the first of several is opened.
    if (DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0) > 0) {
        // The reported length excludes the terminating zero, hence the extra byte. A path of 20
        // bytes gets 21, and the second resize cuts it back to the 20 copied.
        path.resize(DragQueryFileA(drop, 0, nullptr, 0) + 1);
        path.resize(DragQueryFileA(drop, 0, path.data(), static_cast<UINT>(path.size())));
    }
    // Frees the drop data, whose path has been copied by now, before a message box can hold up the
    // handler.
    DragFinish(drop);
    if (!path.empty()) OpenCalculation(path);
}

// An untouched name field returns the file's original name, and any other text replaces it,
// including an emptied field.
std::string CQuorvexDlg::TypedName() {
    const std::string typed = m_planning.Texts().name.str();
    // A file's name the field could show only on one line stays as the file has it.
    return typed == NameAsField(m_calculation.name) ? m_calculation.name : typed;
}

// Collects the texts as they stand in the windows now, so unsaved changes are part of the report.
// Only the note comes from the opened calculation.
BreakEvenReport CQuorvexDlg::CurrentReport() {
    ReportInputs inputs;
    m_editPrice.GetWindowText(inputs.price);
    m_editCost.GetWindowText(inputs.cost);
    m_editFixedCosts.GetWindowText(inputs.fixedCosts);
    m_editPriceChange.GetWindowText(inputs.priceChange);
    const PlanningTexts planning = m_planning.Texts();
    inputs.planQuantity = planning.planQuantity;
    inputs.targetProfit = planning.targetProfit;
    inputs.name = TypedName();
    // A calculation kept in a file without a name of its own goes by the file's.
    if (inputs.name.IsEmpty() && !m_strCalculationPath.empty())
        inputs.name = std::filesystem::path(m_strCalculationPath).stem().string();
    inputs.note = m_calculation.note;
    const std::vector<ComparedFile>& compared = m_planning.ComparedFiles();
    for (size_t i = 0; i < compared.size(); ++i)
        inputs.comparedFiles.push_back(
            {ComparedFileTitle(i, compared[i]), compared[i].path, compared[i].inputs, compared[i].texts});
    inputs.breakdown = m_breakdown;
    return MakeBreakEvenReport(inputs, Services().Now());
}

void CQuorvexDlg::OnContextMenu(CWnd*, POINT point) {
    // WM_CONTEXTMENU gives -1, -1 when the menu was called from the keyboard; otherwise the point
    // is in screen coordinates. `point` stays in screen coordinates for the menu, and `client`
    // serves the hit test.
    const bool keyboard = point.x == -1 && point.y == -1;
    CPoint client = point;
    if (keyboard) {
        // From the keyboard the menu opens at the chart area's top left.
        client = CPoint(g_rcChart.left + 8, g_rcChart.top + 8);
        point = client;
        ClientToScreen(&point);
    } else {
        ScreenToClient(&client);
        if (!g_rcChart.PtInRect(client)) {
            Default();
            return;
        }
    }
    ShowChartMenu(this, point, g_pDataChart != nullptr);
}

void CQuorvexDlg::OnChartCopy() {
    if (!CopyReport(this, CurrentReport(), g_rcChart.Size()))
        MessageBox("Die Zwischenablage ist gerade belegt. Bitte versuchen Sie es noch einmal.", "Fehler",
                   MB_OK | MB_ICONSTOP);
}

void CQuorvexDlg::OnReportSaveAs() { SaveReportAs(this, CurrentReport(), g_rcChart.Size()); }

void CQuorvexDlg::OnReportPrint() { PrintReportPage(this, CurrentReport()); }

// Everything that depends on price, cost and fixed costs is renewed here, so a new dependent
// window has to be added to this list. The chart's fields are filled by position, cost first.
void CQuorvexDlg::OnChangeInput() {
    platform::TraceCall();
    RecalculateBreakEven(this, BreakEvenFields{&m_editCost, &m_editPrice, &m_editFixedCosts, &m_editPriceChange});
    m_planning.Recalculate();
    m_fixedCosts.Recalculate();
}

void CQuorvexDlg::OnPlanning() { m_planning.Open(this); }

void CQuorvexDlg::OnFixedCosts() { m_fixedCosts.Open(this); }

// Reads the fields afresh with the decimals PriceChangeFiguresFor expects: none for cost and
// price, two for the change.
void CQuorvexDlg::AskPriceQuestion(PriceDirection direction) {
    const double cost = ReadNumberFromWindow(0, &m_editCost, true);
    const double price = ReadNumberFromWindow(0, &m_editPrice, true);
    const double change = ReadNumberFromWindow(2, &m_editPriceChange, true);
    AfxMessageBox(AnalysePriceChange(direction, price, cost, change), MB_OK);
}

void CQuorvexDlg::OnPriceDecrease() { AskPriceQuestion(PriceDirection::Decrease); }
void CQuorvexDlg::OnPriceIncrease() { AskPriceQuestion(PriceDirection::Increase); }

void CQuorvexDlg::OnOK() {
    // Enter sends OK; it neither closes the window nor triggers anything.
}

// QuickExit comes last, as nothing after it can be counted on to run.
void CQuorvexDlg::SaveAndExit() {
    SaveInputs(Inputs());
    m_planning.Save();
    SaveFixedCosts(m_breakdown);
    Services().QuickExit(0);
}

void CQuorvexDlg::OnCancel() {
    EndDialog(IDCANCEL);
    SaveAndExit();
}

void CQuorvexDlg::OnClose() {
    Default();
    SaveAndExit();
}

// Saves before Default: during WM_DESTROY the child windows still exist, so the edits can still
// give their texts. This also covers a window destroyed without OnCancel or OnClose.
void CQuorvexDlg::OnDestroy() {
    SaveInputs(Inputs());
    m_planning.Save();
    SaveFixedCosts(m_breakdown);
    Default();
}

void CQuorvexDlg::OnSysCommand(UINT id, LPARAM) {
    // Windows uses the lowest four bits of a system command itself, so they are masked out. The
    // ids of the added entries must therefore be multiples of 0x10.
    const UINT command = id & 0xFFF0;
    if (command == IDM_ABOUTBOX) {
        CAboutDlg about;
        // The constructor passes no parent, so it is set here before DoModal.
        about.m_pParentWnd = this;
        about.DoModal();
        return;
    }
    if (command == IDM_PLANNING) {
        OnPlanning();
        return;
    }
    if (command == IDM_FIXED_COSTS) {
        OnFixedCosts();
        return;
    }
    switch (command) {
    case IDM_CALCULATION_OPEN: OnCalculationOpen(); return;
    case IDM_CALCULATION_SAVE_AS: OnCalculationSaveAs(); return;
    case IDM_CALCULATION_SAVE: OnCalculationSave(); return;
    default: break;
    }
    // Each recent file covers 0x10 ids: an offset of 0x20 is index 2, the third file.
    if (command >= IDM_RECENT_FILE_FIRST && command < IDM_RECENT_FILE_FIRST + 0x10 * kRecentFileCount) {
        const std::vector<std::string> files = RecentFiles();
        const size_t index = (command - IDM_RECENT_FILE_FIRST) / 0x10;
        // The list is read anew and may be shorter than when the menu was built, hence the check.
        if (index < files.size()) OpenRecentFile(files[index]);
        return;
    }
    Default();
}

void CQuorvexDlg::OpenRecentFile(const std::string& path) {
    // A file that is gone leaves the list; one that cannot be read stays in it.
    std::error_code error;
    // exists() follows symbolic links, so one with a missing target would look gone; is_symlink()
    // keeps it in the list.
    const bool gone = !std::filesystem::exists(path, error) && !std::filesystem::is_symlink(path, error);
    // Opening is tried even when the file is gone, because that is what shows the failure message.
    if (!OpenCalculation(path) && gone) {
        ForgetRecentFile(path);
        UpdateRecentFilesMenu();
    }
}

void CQuorvexDlg::OnPaint() {
    if (!IsIconic()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int iconWidth = GetSystemMetrics(SM_CXICON);
    const int iconHeight = GetSystemMetrics(SM_CYICON);
    CRect client;
    GetClientRect(&client);
    // Centres the icon and rounds an odd remainder up: 41 pixels with a 32 pixel icon give 10 / 2
    // = 5.
    const int x = (client.Width() - iconWidth + 1) / 2;
    const int y = (client.Height() - iconHeight + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CQuorvexDlg::OnQueryDragIcon() { return m_hIcon; }

void CQuorvexDlg::OnTimer(UINT_PTR id) {
    // Every arming is one-shot.
    KillTimer(id);
    if (id == kBannerTimerId) ShowRandomBanner();
    Default();
}

// The leading :: picks the free function; without it the name would find this method.
void CQuorvexDlg::ShowRandomBanner() { ::ShowRandomBanner(this, m_picBanner, m_pToolTip); }

BOOL CQuorvexDlg::OnSetCursor(CWnd*, UINT, UINT) {
    // m_rcBanner and the stored position are both in the dialog's client coordinates. Without an
    // application object the cursor comes from the system directly.
    if (m_rcBanner.PtInRect(g_ptLastMouse)) {
        ::SetCursor(AfxGetApp() ? AfxGetApp()->LoadStandardCursor(IDC_HAND) : ::LoadCursor(nullptr, IDC_HAND));
        return FALSE;
    }
    return static_cast<BOOL>(Default());
}

void CQuorvexDlg::OnMouseMove(UINT, POINT point) {
    g_ptLastMouse = point;
    Default();
}

void CQuorvexDlg::OnLButtonDown(UINT, POINT point) {
    // The address is read at the moment of the click; it starts as the homepage set in the
    // constructor.
    if (m_rcBanner.PtInRect(point))
        ShellExecuteA(m_hWnd, "open", m_picBanner.m_strBannerUrl, nullptr, nullptr, SW_SHOWNORMAL);
    Default();
}
