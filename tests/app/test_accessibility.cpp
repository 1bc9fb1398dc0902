// What a screen reader learns of the main window through Qt's accessibility
// interface: the input fields by their labels, the buttons and links by their
// text, the links as links with their address, the chart by a description that
// follows every recalculation, the banner area by its tooltip text. Everything is looked up the way a reader
// walks it: from the window's interface down through its children.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "app/BreakEvenChart.h"
#include "app/QuorvexDlg.h"
#include "banner/BannerList.h"
#include "chart/DataChart.h"
#include "platform/core/ModulePath.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/Accessibility.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "res/resource.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;

namespace {

// Runs the real main window and reads it back through Qt's accessibility tree. Start writes the
// settings profile, creates the dialog and stores its interface in root. Reached, Name and
// Description then search below that root, so no lookup works before Start. The tests change
// windows through the SetAccessible functions, key strokes or the banner list and look the
// interface up again afterwards. The chart pointer, the banner list and the module path are
// globals that outlive a test, which is why the fixture resets them on both sides.
CWinApp g_app;

std::string Utf8(const QString& text) { return text.toStdString(); }

QAccessibleInterface* InterfaceOf(CWnd& wnd) {
    return QAccessible::queryAccessibleInterface(platform::qt::WidgetOf(&wnd));
}

// The interface under `root` whose object is `widget`, found by walking the tree.
QAccessibleInterface* FindInTree(QAccessibleInterface* root, const QWidget* widget, int depth = 0) {
    // Depth 0 is the root, so nine levels are searched at most. Testing for null here also covers
    // a child index for which Qt returns no interface.
    if (!root || depth > 8) return nullptr;
    // The match is by object identity, so two windows with the same text cannot be mistaken for
    // each other.
    if (root->object() == widget) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* found = FindInTree(root->child(i), widget, depth + 1)) return found;
    return nullptr;
}

// The members are declared in the order they depend on each other, and C++ destroys them in
// reverse. The dialog therefore goes before the recording services, the environment setting and
// the folders, even if TearDown did not reset it.
class AccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::WriteFile(folder.path() / "berechnung1.dat", std::string("Quorvex\n"));
        platform::OverrideModuleFileForTesting((folder.path() / "quorvex").c_str());
        g_arrBanners.RemoveAll();
    }
    void TearDown() override {
        // The dialog is destroyed first, while the chart, the banner list and the path override it
        // ran with are still in place.
        dialog.reset();
        delete g_pDataChart;
        // Without this the next test would find a pointer to a deleted chart. Deleting a null
        // pointer does nothing, so a test that made no chart passes through here too.
        g_pDataChart = nullptr;
        g_arrBanners.RemoveAll();
        platform::OverrideModuleFileForTesting(nullptr);
    }

    // The profile has to be on disk before the dialog is created. A failed ASSERT leaves only this
    // function, not the calling test; root then stays null and the lookups answer "<not reached>".
    void Start(const char* profile) {
        fixtures::WriteFile(configHome / (std::string(g_app.m_pszExeName) + ".INI"), std::string(profile));
        dialog = std::make_unique<CQuorvexDlg>();
        ASSERT_TRUE(dialog->Create(IDD_QUORVEX_DIALOG));
        QApplication::processEvents();
        root = InterfaceOf(*dialog);
        ASSERT_NE(root, nullptr);
    }

    // The interface of a window as the reader reaches it from the dialog.
    QAccessibleInterface* Reached(CWnd* wnd) {
        // EXPECT and not ASSERT, because a fatal gtest assertion needs a function that returns
        // void.
        EXPECT_NE(wnd, nullptr);
        return wnd ? FindInTree(root, platform::qt::WidgetOf(wnd)) : nullptr;
    }

    std::string Name(CWnd* wnd) {
        QAccessibleInterface* face = Reached(wnd);
        // The placeholder keeps a window missing from the tree apart from one that is there with
        // an empty name.
        return face ? Utf8(face->text(QAccessible::Name)) : "<not reached>";
    }
    std::string Description(CWnd* wnd) {
        QAccessibleInterface* face = Reached(wnd);
        return face ? Utf8(face->text(QAccessible::Description)) : "<not reached>";
    }

    fixtures::TempDir folder{"accessibility"};
    fixtures::TempDir config{"accessibility-config"};
    // Kept as a member so that the pointer from c_str() handed to xdg below stays valid as long as
    // the fixture. It must stay declared between config and xdg.
    const fs::path configHome = config.path();
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", configHome.c_str()};
    ScopedRecordingServices services;
    std::unique_ptr<CQuorvexDlg> dialog;
    // Not owned: Qt manages the interface, and it is of use only while the dialog exists.
    QAccessibleInterface* root = nullptr;
};

// The chart test calculates with these values: a margin of 10 - 7 = 3 against fixed costs of 100.
constexpr const char* kProfile = "[MAIN]\nkosten=7\npreis=10\nfixkosten=100\npreisaenderung=5\n";

}  // namespace

TEST_F(AccessibilityTest, EveryInputFieldIsNamedByItsLabel) {
    Start(kProfile);
    const struct {
        CEdit* field;
        const char* name;
    } rows[] = {
        {&dialog->m_editPrice, "Verkaufspreis/Stück"},
        {&dialog->m_editCost, "Kosten/Stück"},
        {&dialog->m_editFixedCosts, "Fixkosten"},
        {&dialog->m_editPriceChange, "Preisänderung/Prozent"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Name(row.field), row.name);
        QAccessibleInterface* face = Reached(row.field);
        // Name survives a missing interface, but the role call below would dereference null, so
        // the test stops here.
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::EditableText) << row.name;
    }
}

TEST_F(AccessibilityTest, ButtonsAndLinksSpeakTheirText) {
    Start(kProfile);
    // Built after Start because the pointers come from the dialog. The texts must match exactly,
    // including three dots after the first caption and two after the second.
    const struct {
        CWnd* wnd;
        const char* name;
    } rows[] = {
        {dialog->GetDlgItem(IDC_PRICE_DECREASE), "Preissenkung..."},
        {dialog->GetDlgItem(IDC_PRICE_INCREASE), "Preiserhöhung.."},
        {dialog->GetDlgItem(IDCANCEL), "Beenden"},
        {&dialog->m_linkHomepage, "https://www.wendrabek.example/"},
        {&dialog->m_linkPartner, "Vergleichsportal.example"},
        {&dialog->m_linkDeveloper, "valdrin.example"},
    };
    for (const auto& row : rows) EXPECT_EQ(Name(row.wnd), row.name);
}

TEST_F(AccessibilityTest, TheLinksAreLinksThatTellWhereTheyLead) {
    Start(kProfile);
    // Name and address are separate columns because they can differ: the developer link shows a
    // bare host name but leads to an https address.
    const struct {
        CWnd* wnd;
        const char* name;
        const char* address;
        bool shown;
    } rows[] = {
        {&dialog->m_linkHomepage, "https://www.wendrabek.example/", "https://www.wendrabek.example/", true},
        {&dialog->m_linkDeveloper, "valdrin.example", "https://valdrin.example/", true},
        {&dialog->m_linkPartner, "Vergleichsportal.example", "https://www.vergleichsportal.example/", false},
    };
    for (const auto& row : rows) {
        QAccessibleInterface* face = Reached(row.wnd);
        ASSERT_NE(face, nullptr) << row.name;
        EXPECT_EQ(face->role(), QAccessible::Link) << row.name;
        EXPECT_EQ(Utf8(face->text(QAccessible::Name)), row.name);
        EXPECT_EQ(Utf8(face->text(QAccessible::Description)), row.address) << row.name;
        // Qt returns null here for an interface that offers no hyperlink, so this is checked
        // before the anchor calls.
        QAccessibleHyperlinkInterface* link = face->hyperlinkInterface();
        ASSERT_NE(link, nullptr) << row.name;
        EXPECT_EQ(Utf8(link->anchorTarget()), row.address);
        EXPECT_EQ(Utf8(link->anchor()), row.name);
        // The hidden link stays out of what the reader shows.
        EXPECT_EQ(face->state().invisible, !row.shown) << row.name;
    }
    // Buttons stay buttons.
    for (const int id : {IDC_PRICE_DECREASE, IDC_PRICE_INCREASE, IDCANCEL}) {
        QAccessibleInterface* face = Reached(dialog->GetDlgItem(id));
        ASSERT_NE(face, nullptr) << id;
        EXPECT_EQ(face->role(), QAccessible::Button) << id;
    }
    // A hidden button is still found in the tree; only its invisible state tells the reader to
    // pass over it.
    QAccessibleInterface* hiddenOk = Reached(dialog->GetDlgItem(IDOK));
    ASSERT_NE(hiddenOk, nullptr);
    EXPECT_TRUE(hiddenOk->state().invisible);
}

TEST_F(AccessibilityTest, TheReadersClickOnALinkOpensItsAddress) {
    Start(kProfile);
    QAccessibleInterface* homepage = Reached(&dialog->m_linkHomepage);
    ASSERT_NE(homepage, nullptr);
    ASSERT_NE(homepage->actionInterface(), nullptr);
    // doAction returns nothing, so the offered action is checked first and the effect is read from
    // the recorded addresses.
    ASSERT_TRUE(homepage->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    homepage->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(services->urls, std::vector<std::string>{"https://www.wendrabek.example/"});

    // A hidden link offers no click, and asked anyway it opens nothing.
    QAccessibleInterface* partner = Reached(&dialog->m_linkPartner);
    ASSERT_NE(partner, nullptr);
    ASSERT_NE(partner->actionInterface(), nullptr);
    EXPECT_FALSE(partner->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    partner->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Still the one address from the homepage click, so the hidden link added none.
    EXPECT_EQ(services->urls.size(), 1u);
}

TEST_F(AccessibilityTest, AWindowTheReaderMetAsAButtonBecomesALink) {
    Start(kProfile);
    CWnd* button = dialog->GetDlgItem(IDC_PRICE_DECREASE);
    // The lookup before the change matters: Qt keeps the interface it once made for a widget, so
    // the new role has to replace one already handed out.
    ASSERT_NE(Reached(button), nullptr);
    ASSERT_EQ(Reached(button)->role(), QAccessible::Button);

    ASSERT_TRUE(SetAccessibleLink(button, "https://preis.example/"));
    // Fetched anew and not reused from before the change, since the earlier interface was the
    // button's.
    QAccessibleInterface* face = Reached(button);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Link);
    EXPECT_EQ(Utf8(face->text(QAccessible::Name)), "Preissenkung...");
    EXPECT_EQ(Utf8(face->text(QAccessible::Description)), "https://preis.example/");

    // A new address is what the reader finds next; an explicit description still comes first.
    ASSERT_TRUE(SetAccessibleLink(button, "https://preis.example/neu"));
    EXPECT_EQ(Utf8(Reached(button)->hyperlinkInterface()->anchorTarget()), "https://preis.example/neu");
    EXPECT_EQ(Description(button), "https://preis.example/neu");
    ASSERT_TRUE(SetAccessibleDescription(button, "Preise senken"));
    EXPECT_EQ(Description(button), "Preise senken");

    EXPECT_FALSE(SetAccessibleLink(nullptr, "https://preis.example/"));
    // A CWnd object without a window behind it; like null, it is answered with false.
    CWnd unattached;
    EXPECT_FALSE(SetAccessibleLink(&unattached, "https://preis.example/"));
}

TEST_F(AccessibilityTest, AControlThatPaintsItsOwnTextNamesItselfThroughTheLayer) {
    // As a link does: its button keeps the template's caption, the text it paints is another.
    Start(kProfile);
    CWnd* link = &dialog->m_linkPartner;
    // The window text is made different from the accessible name so that the checks can tell which
    // of the two is read.
    link->SetWindowText("Button1");
    ASSERT_TRUE(SetAccessibleName(link, "Vergleich öffnen"));
    EXPECT_EQ(Name(link), "Vergleich öffnen");
    // An empty name hands the word back to the button's own text.
    ASSERT_TRUE(SetAccessibleName(link, ""));
    EXPECT_EQ(Name(link), "Button1");
    EXPECT_FALSE(SetAccessibleName(nullptr, "x"));
    CWnd unattached;
    EXPECT_FALSE(SetAccessibleDescription(&unattached, "x"));
}

TEST_F(AccessibilityTest, TheChartDescribesWhatItShowsAfterEveryRecalculation) {
    Start(kProfile);
    // 100 / (10 - 7) = 33.33..., shown with two decimals as in the legend.
    EXPECT_EQ(Description(g_pDataChart), "Break Even: Umsatz und Kosten über Stückzahl, Break-Even: 33.33");

    // Typing a 0 after the fixed costs (1000) recalculates: 1000 / 3.
    QWidget* fixed = platform::qt::WidgetOf(&dialog->m_editFixedCosts);
    fixed->setFocus();
    // End puts the cursor behind the 100, so the typed 0 makes it 1000 and not 0100 or 1000 by
    // chance of position.
    QTest::keyClick(fixed, Qt::Key_End);
    QTest::keyClicks(fixed, "0");
    EXPECT_EQ(Description(g_pDataChart), "Break Even: Umsatz und Kosten über Stückzahl, Break-Even: 333.33");

    // A price of 13: 1000 / 6 = 166.666..., rounded as the legend shows it.
    QWidget* price = platform::qt::WidgetOf(&dialog->m_editPrice);
    price->setFocus();
    // Selecting everything lets 13 replace the 10. The keys arrive one by one, so the price is 1
    // for a moment, below the cost of 7; only the final state is checked.
    QTest::keyClick(price, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(price, "13");
    EXPECT_EQ(Description(g_pDataChart), "Break Even: Umsatz und Kosten über Stückzahl, Break-Even: 166.67");
}

TEST_F(AccessibilityTest, TheBannerAreaSpeaksTheCurrentTooltip) {
    fixtures::JpegRecipe recipe;
    recipe.width = 8;
    recipe.height = 8;
    recipe.sample = [](int, int, int) { return std::uint8_t{128}; };
    // The banner line below names the picture without a folder, so it is placed in the folder set
    // as the module's.
    fixtures::WriteFile(folder.path() / "grau.jpg", fixtures::EncodeJpeg(recipe));
    Start(kProfile);
    EXPECT_EQ(Name(&dialog->m_picBanner), "Wendrabek's Homepage");

    // With the list emptied and one line added, the random choice has a single possible result.
    // The name expected afterwards is that line's sixth field.
    g_arrBanners.RemoveAll();
    g_arrBanners.Add("Grau;grau.jpg;https://grau.example/;5000;1.1.2026;Graue Versicherung günstig;1");
    dialog->ShowRandomBanner();
    EXPECT_EQ(Name(&dialog->m_picBanner), "Graue Versicherung günstig");
}
