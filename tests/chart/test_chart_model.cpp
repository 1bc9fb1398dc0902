// The chart's data model and configuration: series creation, setters,
// clamping, point order, ranges, the object list and its cursor, reseeding.
#include <algorithm>
#include <ctime>
#include <iterator>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include "chart/ChartObjectList.h"
#include "chart/DataChart.h"
#include "chart/DataSeries.h"
#include "chart/DataSet.h"
#include "platform/user/window/MessageMap.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "tests/support/PaletteColours.h"

namespace {

TEST(ChartModel, FirstPointCreatesSeriesWithDefaultNameThatSetSeriesNameReplaces) {
    CDataChart chart;
    // AddPoint is the call that brings a series into being, and the id becomes part of its default
    // name.
    chart.AddPoint(7, 1, 2.0);
    CDataSeries* series = chart.FindSeries(7);
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->GetName(), "Data Series 7");
    EXPECT_EQ(series->GetID(), 7);
    EXPECT_TRUE(chart.SetSeriesName(7, "Umsatz"));
    EXPECT_EQ(chart.FindSeries(7)->GetName(), "Umsatz");
}

TEST(ChartModel, SeriesAppearInOrderOfTheirFirstPoint) {
    CDataChart chart;
    chart.AddPoint(5, 0, 1.0);
    chart.AddPoint(-2, 0, 1.0);
    // The second point for id 5 joins the existing series instead of opening another, so its count
    // is 2. Negative ids are ordinary keys.
    chart.AddPoint(5, 1, 1.0);
    chart.AddPoint(9, 0, 1.0);
    ASSERT_NE(chart.FindSeries(5), nullptr);
    ASSERT_NE(chart.FindSeries(-2), nullptr);
    ASSERT_NE(chart.FindSeries(9), nullptr);
    EXPECT_EQ(chart.FindSeries(5)->GetCount(), 2);
    EXPECT_EQ(chart.FindSeries(-2)->GetCount(), 1);
    EXPECT_EQ(chart.FindSeries(9)->GetCount(), 1);
}

TEST(ChartModel, SeriesSettersOnAnUnknownIdReturnFalseAndChangeNothing) {
    CDataChart chart;
    chart.AddPoint(1, 0, 0.0);
    // The colour is taken before the failing calls so it can be compared afterwards. Unlike
    // AddPoint, the setters don't create a missing series, so id 2 still finds nothing.
    const COLORREF color = chart.FindSeries(1)->GetColor();
    EXPECT_FALSE(chart.SetSeriesName(2, "x"));
    EXPECT_FALSE(chart.SetSeriesColor(2, RGB(1, 2, 3)));
    EXPECT_FALSE(chart.SetSeriesWidth(2, 5));
    EXPECT_FALSE(chart.SetSeriesMarker(2, 4));
    EXPECT_EQ(chart.FindSeries(2), nullptr);
    EXPECT_EQ(chart.FindSeries(1)->GetColor(), color);
    EXPECT_EQ(chart.FindSeries(1)->GetName(), "Data Series 1");
}

TEST(ChartModel, SeriesSettersOnAKnownIdStoreTheirValues) {
    CDataChart chart;
    chart.AddPoint(0, 0, 0.0);
    EXPECT_TRUE(chart.SetSeriesColor(0, RGB(0, 0, 255)));
    EXPECT_TRUE(chart.SetSeriesMarker(0, 3));  // stored unchecked; draws no marker
    EXPECT_TRUE(chart.SetSeriesWidth(0, 4));
    const CDataSeries* series = chart.FindSeries(0);
    // A COLORREF keeps red in the lowest byte and blue in the third, so pure blue reads as
    // 0xFF0000.
    EXPECT_EQ(series->GetColor(), 0xFF0000u);
    EXPECT_EQ(series->GetMarker(), 3);
    EXPECT_EQ(series->GetWidth(), 4);
}

TEST(ChartModel, WidthAndDivisionsAreClamped) {
    struct Case {
        int in;
        int width;
        int divisions;
    };
    // Width is held to 1..10 and divisions to 0..100. Input outside is moved to the nearest limit
    // and not refused: 150 gives width 10 and 100 divisions, -3 gives 1 and 0, and the setters
    // still return true.
    const Case cases[] = {
        {-3, 1, 0},   {0, 1, 0},    {1, 1, 1},      {2, 2, 2},      {9, 9, 9},  {10, 10, 10},
        {25, 10, 25}, {99, 10, 99}, {100, 10, 100}, {150, 10, 100}, {-2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        CDataChart chart;
        chart.AddPoint(0, 0, 0.0);
        EXPECT_TRUE(chart.SetSeriesWidth(0, c.in));
        EXPECT_TRUE(chart.SetXStep(c.in));
        EXPECT_TRUE(chart.SetYDivisions(c.in));
        EXPECT_EQ(chart.FindSeries(0)->GetWidth(), c.width);
        EXPECT_EQ(chart.GetYDivisions(), c.divisions);
    }
}

TEST(ChartModel, NewChartHasTwentyYDivisionsAndNoSeries) {
    CDataChart chart;
    EXPECT_EQ(chart.GetYDivisions(), 20);
    // Looking up an id in an empty chart gives null and does not create the series.
    for (int id : {-1, 0, 1}) EXPECT_EQ(chart.FindSeries(id), nullptr);
    EXPECT_TRUE(chart.SetChartType(17));  // no range check
}

TEST(ChartModel, PointsWithEqualXAreKeptInOrderAndLookupFindsTheFirst) {
    CDataSeries series;
    series.AddPoint(3, 1.5);
    series.AddPoint(1, -2.0);
    series.AddPoint(3, 9.0);
    ASSERT_EQ(series.GetCount(), 3);
    // The points come back in the order they were added, not sorted by x, and the second x = 3
    // does not replace the first.
    const std::vector<std::pair<int, double>> expected = {{3, 1.5}, {1, -2.0}, {3, 9.0}};
    for (int i = 0; i < 3; ++i) {
        int x = 0;
        double y = 0;
        ASSERT_TRUE(series.GetPoint(i, x, y));
        EXPECT_EQ(x, expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(y, expected[static_cast<size_t>(i)].second);
    }
    double y = 0;
    EXPECT_TRUE(series.Lookup(3, y));
    EXPECT_EQ(y, 1.5);
    // The marker value 42 shows that a failed Lookup leaves the output untouched. Callers must
    // test the result, since y may still hold an older value.
    y = 42;
    EXPECT_FALSE(series.Lookup(2, y));
    EXPECT_EQ(y, 42);
    int x = 7;
    EXPECT_FALSE(series.GetPoint(-1, x, y));
    EXPECT_FALSE(series.GetPoint(3, x, y));
    EXPECT_EQ(x, 7);
}

TEST(ChartModel, RangesFollowThePointsAndAreRefusedWithoutPoints) {
    CDataSeries series;
    // Four different start values make it visible if a refused call writes to its outputs.
    int minX = 11, maxX = 12;
    double minY = 13, maxY = 14;
    EXPECT_FALSE(series.GetXRange(minX, maxX));
    EXPECT_FALSE(series.GetYRange(minY, maxY));
    EXPECT_EQ(minX, 11);
    EXPECT_EQ(maxY, 14);

    series.AddPoint(5, -4.5);
    ASSERT_TRUE(series.GetYRange(minY, maxY));
    // A single point is both minimum and maximum. Zero is not mixed in here, as it is in the
    // chart's own y range, which is built on top of these values.
    EXPECT_EQ(minY, -4.5);
    EXPECT_EQ(maxY, -4.5);
    ASSERT_TRUE(series.GetXRange(minX, maxX));
    EXPECT_EQ(minX, 5);
    EXPECT_EQ(maxX, 5);

    // Added points widen the range on both sides: x becomes -3..8 and y -4.5..10. The values stay
    // exact, because rounding belongs to the chart's layout.
    series.AddPoint(-3, 10.0);
    series.AddPoint(8, 0.25);
    ASSERT_TRUE(series.GetXRange(minX, maxX));
    ASSERT_TRUE(series.GetYRange(minY, maxY));
    EXPECT_EQ(minX, -3);
    EXPECT_EQ(maxX, 8);
    EXPECT_EQ(minY, -4.5);
    EXPECT_EQ(maxY, 10.0);
}

TEST(ChartModel, DefaultColourAndMarkerComeFromThePaletteAndTheFiveKinds) {
    CDataChart chart;
    for (int id = 0; id < 200; ++id) chart.AddPoint(id, 0, 0.0);
    for (int id = 0; id < 200; ++id) {
        const CDataSeries* series = chart.FindSeries(id);
        // Which colour a series gets is not fixed by its id, so the test checks membership in the
        // palette and not a certain value.
        EXPECT_NE(std::find(std::begin(fixtures::kPalette), std::end(fixtures::kPalette), series->GetColor()),
                  std::end(fixtures::kPalette));
        const int marker = series->GetMarker();
        // The default is 0 or a single bit up to 8. The value 3, which the setter accepts, is
        // never picked as a default.
        EXPECT_TRUE(marker == 0 || marker == 1 || marker == 2 || marker == 4 || marker == 8) << marker;
        EXPECT_EQ(series->GetWidth(), 2);
        EXPECT_EQ(series->GetMarkerSize(), 2);
        EXPECT_EQ(series->GetLegendFontSize(), 12);
    }
}

// Colours and markers of the first `count` series of a freshly constructed chart.
std::vector<std::pair<COLORREF, int>> DefaultLooks(int count) {
    // A new chart on every call matters: its construction starts the sequence of defaults over.
    // Reusing one chart would continue the sequence.
    CDataChart chart;
    std::vector<std::pair<COLORREF, int>> looks;
    for (int id = 0; id < count; ++id) {
        chart.AddPoint(id, 0, 0.0);
        looks.emplace_back(chart.FindSeries(id)->GetColor(), chart.FindSeries(id)->GetMarker());
    }
    return looks;
}

TEST(ChartModel, TwoChartsWithinOneSecondGetTheSameDefaults) {
    // Retried when a second boundary falls between the two charts.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const auto first = DefaultLooks(12);
        const auto second = DefaultLooks(12);
        // The clock is read before and after both charts. Only if the two readings agree were they
        // built in the same second, so a differing pair is thrown away without a comparison. Five
        // such attempts in a row fail the test.
        if (std::time(nullptr) != before) continue;
        EXPECT_EQ(first, second);
        return;
    }
    FAIL() << "the clock kept crossing second boundaries";
}

// Reports its own destruction by appending its id to a vector it does not own. The vector must
// outlive the object, which is why the tests declare it before the list: locals are destroyed in
// reverse order.
class CountedObject : public CChartObject {
public:
    CountedObject(int id, std::vector<int>* deleted) : m_id(id), m_deleted(deleted) {}
    ~CountedObject() override { m_deleted->push_back(m_id); }
    int Id() const { return m_id; }

private:
    int m_id;
    std::vector<int>* m_deleted;
};

int IdAt(CChartObjectList& list, int index) {
    // The cast is unchecked, so the list may hold nothing but CountedObject. A null result becomes
    // -1, an id that none of these tests uses.
    auto* object = static_cast<CountedObject*>(list.GetAt(index));
    return object ? object->Id() : -1;
}

TEST(ChartObjectList, GetAtAnswersEveryAccessOrderAndNullOutsideTheBounds) {
    std::vector<int> deleted;
    CChartObjectList list;
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    // Ids are ten times the index, so returning the index or a neighbour's object by mistake would
    // show.
    for (int i = 0; i < 6; ++i) list.AddTail(std::make_unique<CountedObject>(i * 10, &deleted));
    EXPECT_EQ(list.GetCount(), 6);
    // Ascending (cursor steps), repeated, descending and jumping accesses alike.
    const int order[] = {0, 1, 2, 2, 3, 5, 4, 3, 1, 0, 5, 2, 3, 4, 5, 0};
    for (int index : order) EXPECT_EQ(IdAt(list, index), index * 10) << index;
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(6), nullptr);
    // The cursor survives a failed lookup and an append after it.
    EXPECT_EQ(IdAt(list, 5), 50);
    // The cursor stands on what was the last node. After the append, index 6, null a moment ago,
    // must be reachable by stepping on from there.
    list.AddTail(std::make_unique<CountedObject>(60, &deleted));
    EXPECT_EQ(IdAt(list, 6), 60);
    EXPECT_EQ(IdAt(list, 3), 30);
}

TEST(ChartObjectList, RemoveAllDeletesEveryObjectFromTheHeadAndEmptiesTheList) {
    std::vector<int> deleted;
    CChartObjectList list;
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetAt(0), nullptr);
    for (int i = 0; i < 4; ++i) list.AddTail(std::make_unique<CountedObject>(i, &deleted));
    // A null pointer is not stored: the count stays 4, and GetAt can keep null as its answer for
    // an index outside the bounds.
    list.AddTail(nullptr);
    EXPECT_EQ(list.GetCount(), 4);
    // This lookup puts the cursor on a node that RemoveAll is about to delete. If the cursor were
    // kept, the later GetAt calls would follow a dangling pointer.
    EXPECT_EQ(IdAt(list, 2), 2);
    list.RemoveAll();
    // Deletion runs from the head, so objects go in the order they were added.
    EXPECT_EQ(deleted, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetAt(0), nullptr);
    // Usable again, and the old cursor is gone.
    list.AddTail(std::make_unique<CountedObject>(9, &deleted));
    EXPECT_EQ(IdAt(list, 0), 9);
    EXPECT_EQ(list.GetAt(1), nullptr);
}

TEST(ChartObjectList, DestructorDeletesTheObjectsOfALongList) {
    std::vector<int> deleted;
    {
        CChartObjectList list;
        // Nodes that deleted their successors recursively would nest 200000 calls deep here and
        // could exhaust the stack. The list has to free them in a loop.
        for (int i = 0; i < 200000; ++i) list.AddTail(std::make_unique<CountedObject>(i, &deleted));
    }
    // This check is fatal because front and back on an empty vector are undefined.
    ASSERT_EQ(deleted.size(), 200000u);
    EXPECT_EQ(deleted.front(), 0);
    EXPECT_EQ(deleted.back(), 199999);
}

TEST(ChartObject, BaseOperations) {
    CChartObject object;
    EXPECT_EQ(object.GetObjectType(), -1);
    EXPECT_EQ(object.Compare(&object), 0);
    const auto copy = object.CreateObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetObjectType(), -1);
    // Capturing has to begin before Dump writes, and GetCapturedStdout both ends it and returns
    // the text.
    testing::internal::CaptureStdout();
    object.Dump();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Dump Object\n");
    CDataSet point;
    EXPECT_EQ(point.GetX(), 0);
    EXPECT_EQ(point.GetY(), 0.0);
    point.SetX(-4);
    point.SetY(2.5);
    EXPECT_EQ(point.GetX(), -4);
    EXPECT_EQ(point.GetY(), 2.5);
}

// A parent window that counts the WM_PAINT messages sent to it.
class PaintCounter : public CWnd {
public:
    int paints = 0;

protected:
    const MessageMap* GetMessageMap() const override {
        // The tables are static because the caller keeps a pointer to them after the return. They
        // are built on the first call and chained to CWnd's map, so messages other than WM_PAINT
        // go on to the base handling.
        static const MessageEntry entries[] = {OnMessage<WM_PAINT, &PaintCounter::OnPaint>()};
        static const MessageMap map{CWnd::GetMessageMap(), entries};
        return &map;
    }
    void OnPaint() { ++paints; }
};

TEST(ChartWindow, TitleSettersRefreshByTellingTheParentAndOtherSettersDoNot) {
    PaintCounter parent;
    ASSERT_TRUE(parent.Create("STATIC", "Dialog", WS_POPUP, CRect(0, 0, 500, 300), nullptr, 0));
    auto chart = std::make_unique<CDataChart>();
    ASSERT_TRUE(chart->Create("STATIC", "Chart", WS_CHILD | WS_VISIBLE, CRect(10, 10, 420, 254), &parent, 1010));
    chart->AddPoint(0, 0, 0.0);
    chart->SetXStep(3);
    chart->SetYDivisions(3);
    chart->SetSeriesName(0, "a");
    // Creating the visible chart and using the other setters has not painted the parent, so the
    // counts below start from zero.
    EXPECT_EQ(parent.paints, 0);
    EXPECT_TRUE(chart->SetTitle("Break Even"));
    EXPECT_TRUE(chart->SetYAxisTitle("Umsatz/Kosten"));
    EXPECT_TRUE(chart->SetXAxisTitle("Stückzahl"));
    // Each title setter reaches the parent once. No message loop runs in between, so the message
    // is handled before the setter returns.
    EXPECT_EQ(parent.paints, 3);
    EXPECT_TRUE(chart->Refresh());
    EXPECT_EQ(parent.paints, 4);
}

TEST(ChartWindow, DeletingTheChartDestroysItsWindow) {
    PaintCounter parent;
    ASSERT_TRUE(parent.Create("STATIC", "Dialog", WS_POPUP, CRect(0, 0, 500, 300), nullptr, 0));
    auto chart = std::make_unique<CDataChart>();
    ASSERT_TRUE(chart->Create("STATIC", "Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 410, 244), &parent, 1010));
    QPointer<QWidget> widget = platform::qt::WidgetOf(chart.get());
    // A QPointer turns null when its widget is destroyed. It must be non-null first, or the later
    // check would pass without a widget ever having existed.
    ASSERT_FALSE(widget.isNull());
    EXPECT_EQ(parent.GetDlgItem(1010), chart.get());
    chart.reset();
    EXPECT_TRUE(widget.isNull());
    // The parent must forget the control id as well, otherwise GetDlgItem would hand out a pointer
    // to the deleted chart.
    EXPECT_EQ(parent.GetDlgItem(1010), nullptr);
}

// The title setters end in a refresh that normally goes to the parent. Before Create there is
// neither window nor parent, and the calls must still succeed, so a chart can be configured first
// and created later.
TEST(ChartWindow, SettersWorkWithoutAWindow) {
    CDataChart chart;
    EXPECT_TRUE(chart.SetTitle("t"));
    EXPECT_TRUE(chart.SetXAxisTitle("x"));
    EXPECT_TRUE(chart.Refresh());
}

}  // namespace
