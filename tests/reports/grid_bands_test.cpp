// The grids and the activity matrix as the browser shows them: a header table and bands of rows,
// each its own table, whose columns line up with one another and with the one table that the
// same rows make.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <functional>

#include "../platform/core/right_to_left_strings.h"
#include "platform/core/string_source.h"
#include "report_page_fixture.h"
#include "resource_ids.h"

namespace {

class GridBandsTest : public ReportPageTest {};

// Lays every band out, notes each table's column edges (from its cells, as they stand in its
// rows, from the side its reading starts at) and where it meets the next, then puts all the rows
// the screen shows into one table and notes that table's column edges: every band's columns must
// be the header table's (the zoom rounds a width by a 64th of a pixel at most), and those the one
// table's to half a pixel.
constexpr const wchar_t* kMeasure = LR"js((function() {
  var screen = document.querySelector('.screen-only');
  screen.querySelectorAll('.screen-lazy').forEach(function(b) { b.style.contentVisibility = 'visible'; });
  function edgesOf(table) {
    var edges = [], taken = [], rtl = getComputedStyle(table).direction === 'rtl';
    Array.from(table.rows).forEach(function(row, r) {
      var c = 0; taken[r] = taken[r] || [];
      Array.from(row.cells).forEach(function(cell) {
        while (taken[r][c]) ++c;
        var box = cell.getBoundingClientRect();
        if (edges[c] === undefined) edges[c] = Math.round((rtl ? box.right : box.left) * 64);
        if (edges[c + cell.colSpan] === undefined) edges[c + cell.colSpan] = Math.round((rtl ? box.left : box.right) * 64);
        for (var y = r; y < r + cell.rowSpan; ++y) { taken[y] = taken[y] || []; for (var x = c; x < c + cell.colSpan; ++x) taken[y][x] = true; }
        c += cell.colSpan;
      });
    });
    return edges;
  }
  var tables = Array.from(screen.querySelectorAll('table')), gaps = 0;
  tables.forEach(function(t, i) {
    if (i > 0 && Math.abs(t.getBoundingClientRect().top - tables[i - 1].getBoundingClientRect().bottom) > 0.5) ++gaps;
  });
  var own = tables.map(edgesOf);
  var one = tables[0].cloneNode(true), body = document.createElement('tbody');
  one.appendChild(body);
  tables.forEach(function(t, i) {
    Array.from(t.rows).forEach(function(r) {
      if (r.style.visibility !== 'collapse' && (i > 0 || r.parentNode.tagName !== 'THEAD')) body.appendChild(r.cloneNode(true));
    });
  });
  Array.from(one.rows).forEach(function(r) { if (r.style.visibility === 'collapse') r.remove(); });
  one.className = '';
  screen.appendChild(one);
  var whole = edgesOf(one);
  one.remove();
  // Whether the columns of two tables part: by a column's width beyond the slack (in 64ths of a
  // pixel), or by more than half a pixel's shift of the whole table, which centring rounds.
  function apart(edges, other, slack) {
    return edges.length !== other.length || Math.abs(edges[0] - other[0]) > 32 || edges.some(function(e, c) {
      return e !== undefined && Math.abs(e - edges[0] - (other[c] - other[0])) > slack;
    });
  }
  var head = own[0], off = own.filter(function(edges) { return apart(edges, head, 1); });
  return (tables.length > 2 ? 'bands; ' : 'no bands; ') + off.length + ' tables off; ' + gaps + ' gaps' +
         (off.length ? ': ' + off[off.length - 1].join(',') + ' / ' + head.join(',') : '') +
         (apart(head, whole, 32) ? '; not as one table: ' + head.join(',') + ' / ' + whole.join(',') : '');
})())js";

// The columns line up as the report shows, and again after the page is zoomed or its window
// made narrower or wider, which changes the widths the one table would give its columns; read
// from left to right and from right to left.
TEST_F(GridBandsTest, EveryBandHasTheColumnsOfTheOneTableItsRowsMake) {
    Page().m_entityIds = FirstOfType(0, 40);
    Page().m_dayIndexes.clear();
    for (int d = 0; d < Data().m_nDays; ++d) Page().m_dayIndexes.push_back(d);
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"as shown", [] {}},
        {"zoomed in", [this] { Command(ID_REPORT_ZOOM_IN); }},
        {"zoomed out", [this] { Command(ID_REPORT_ZOOM_OUT), Command(ID_REPORT_ZOOM_OUT); }},
        {"a narrow window", [this] { frame->MoveWindow(0, 0, 500, 800); }},
        {"a wide window", [this] { frame->MoveWindow(0, 0, 1600, 800); }},
    };
    IStringSource& pack = *GetStringSource();
    CRightToLeftStrings rightToLeft(pack);
    for (const UINT command : {ID_REPORT_GRID_ROWS, ID_REPORT_GRID_COLUMNS, ID_REPORT_ACTIVITY_MATRIX, ID_REPORT_STATISTICS})
        for (const bool rtl : {false, true})
            for (const auto& c : changes) {
                SCOPED_TRACE(testing::Message() << command << ", " << c.what << (rtl ? ", right to left" : ""));
                SetStringSource(rtl ? &rightToLeft : &pack);
                frame->MoveWindow(0, 0, 1200, 800);
                Command(command);
                ShownText();
                c.change();
                ShownText();
                EXPECT_EQ(Eval(kMeasure).ToUtf8(), "bands; 0 tables off; 0 gaps");
                SetStringSource(&pack);
            }
}

// Selects a part of the screen's grid, as a drag from the first cell of a band past the end of
// another would, and gives the rows the screen shows in it (the sizing rows and the printed tables
// left out) and their lines of text. (A selection that ends in an empty cell of any table is
// copied by the engine with an empty row more, which is no matter of the page.)
constexpr const wchar_t* kSelectBands = LR"js((function(first, last) {
  var bands = Array.from(document.querySelectorAll('.screen-only .screen-lazy table')).slice(first, last + 1);
  var from = window.shownRows(bands[0])[0], to = window.shownRows(bands[bands.length - 1]).slice(-1)[0];
  var range = document.createRange();
  range.setStart(from.cells[0], 0);
  range.setEndAfter(to);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  return window.rowsAndLines([].concat.apply([], bands.map(window.shownRows)));
}))js";
constexpr const wchar_t* kSelectAll = LR"js((function() {
  getSelection().selectAllChildren(document.body);
  return window.rowsAndLines(window.shownRows(document.querySelector('.screen-only')));
}))js";
// The helpers of the two above, and the rows and lines of what another program reads from the
// copied markup and text.
constexpr const wchar_t* kCopyHelpers = LR"js(
  window.shownRows = function(within) {
    return Array.from(within.querySelectorAll('tr')).filter(function(r) { return !r.classList.contains('column-sizing'); });
  };
  window.rowsAndLines = function(rows) {
    return rows.length + ' rows, ' + rows.reduce(function(n, r) { return n + 1 + r.querySelectorAll('br').length; }, 0) + ' lines';
  };
  window.readCopy = function(html, text) {
    var t = document.createElement('template');
    t.innerHTML = html;
    var rows = Array.from(t.content.querySelectorAll('tr'));
    var empty = rows.filter(function(r) { return !r.cells.length; }).length;
    return rows.length - empty + ' rows, ' + text.replace(/\n+$/, '').split('\n').length + ' lines, ' + empty + ' empty rows';
  };
  0)js";

// What a copy puts on the clipboard, as another program reads it, holds the rows the screen
// shows and none of the hidden rows that size the bands' columns; the columns stay as they were.
TEST_F(GridBandsTest, CopyHoldsTheShownRowsAndTheColumnsStay) {
    Page().m_entityIds = FirstOfType(0, 40);
    Page().m_dayIndexes.clear();
    for (int d = 0; d < Data().m_nDays; ++d) Page().m_dayIndexes.push_back(d);
    const struct {
        const char* what;
        CString selection;  // selects, and gives the shown rows and lines selected
    } selections[] = {
        {"everything", CString(kSelectAll) + L"()"},
        {"a whole band", CString(kSelectBands) + L"(1, 1)"},
        {"two bands", CString(kSelectBands) + L"(1, 2)"},
    };
    for (const UINT command : {ID_REPORT_GRID_ROWS, ID_REPORT_GRID_COLUMNS})
        for (const auto& s : selections) {
            SCOPED_TRACE(testing::Message() << command << ", " << s.what);
            Command(command);
            ShownText();
            Eval(kCopyHelpers);
            const CString shown = Eval(s.selection.GetString());
            QGuiApplication::clipboard()->clear();
            Page().GetBrowser().SetFocus();
            Page().GetBrowser().ExecWB(OLECMDID_COPY, OLECMDEXECOPT_DONTPROMPTUSER);
            // The command waits for the copy only a while; a busy machine may take longer.
            const auto hasCopy = [] {
                const QMimeData* m = QGuiApplication::clipboard()->mimeData();
                return m && m->hasHtml() && m->hasText();
            };
            ASSERT_TRUE(vorn_test::ProcessEventsUntil(hasCopy));
            const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
            EXPECT_FALSE(copied->html().contains(QStringLiteral("collapse")));
            CString read;
            ASSERT_TRUE(Page().GetBrowser().CallScript(
                L"readCopy", {CString(copied->html().toStdWString()), CString(copied->text().toStdWString())}, &read,
                vorn_test::kPatienceMs));
            EXPECT_EQ(read.ToUtf8(), (shown + L", 0 empty rows").ToUtf8());
            EXPECT_TRUE(vorn_test::ProcessEventsUntil(
                [this] { return Eval(L"document.documentElement.className") == L""; }));
            EXPECT_EQ(Eval(kMeasure).ToUtf8(), "bands; 0 tables off; 0 gaps");
        }
}

}  // namespace
