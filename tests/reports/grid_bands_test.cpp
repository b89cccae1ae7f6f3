// The grids as the browser shows them: a header table and bands of rows, each its own table,
// whose columns line up with one another and with the one table that the same rows make.
#include <gtest/gtest.h>

#include "report_page_fixture.h"
#include "resource_ids.h"

namespace {

class GridBandsTest : public ReportPageTest {};

// Lays every band out, notes each table's column edges (from its collapsed sizing row) and
// where it meets the next, then puts all the rows the screen shows into one table and notes
// that table's column edges: each column's first cell that spans no other column.
constexpr const wchar_t* kMeasure = LR"js((function() {
  var screen = document.querySelector('.screen-only');
  screen.querySelectorAll('.screen-lazy').forEach(function(b) { b.style.contentVisibility = 'visible'; });
  var tables = Array.from(screen.querySelectorAll('table')), edges = [], gaps = 0;
  tables.forEach(function(t, i) {
    var sizing = Array.from(t.rows).find(function(r) { return r.style.visibility === 'collapse'; });
    edges.push(Array.from(sizing.cells).map(function(c) { return Math.round(c.getBoundingClientRect().right * 4); }).join(','));
    if (i > 0 && Math.abs(t.getBoundingClientRect().top - tables[i - 1].getBoundingClientRect().bottom) > 0.5) ++gaps;
  });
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
  var right = [], taken = [];
  Array.from(one.rows).forEach(function(row, r) {
    var c = 0; taken[r] = taken[r] || [];
    Array.from(row.cells).forEach(function(cell) {
      while (taken[r][c]) ++c;
      if (cell.colSpan === 1 && right[c] === undefined) right[c] = Math.round(cell.getBoundingClientRect().right * 4);
      for (var y = r; y < r + cell.rowSpan; ++y) { taken[y] = taken[y] || []; for (var x = c; x < c + cell.colSpan; ++x) taken[y][x] = true; }
      c += cell.colSpan;
    });
  });
  one.remove();
  var distinct = Array.from(new Set(edges));
  return (tables.length > 2 ? 'bands; ' : 'no bands; ') + distinct.length + ' column sets; ' + gaps + ' gaps; ' +
         (distinct[0] === right.join(',') ? 'as one table' : 'not as one table: ' + distinct[0] + ' / ' + right.join(','));
})())js";

TEST_F(GridBandsTest, EveryBandHasTheColumnsOfTheOneTableItsRowsMake) {
    Page().m_entityIds = FirstOfType(0, 40);
    Page().m_dayIndexes.clear();
    for (int d = 0; d < Data().m_nDays; ++d) Page().m_dayIndexes.push_back(d);
    for (const UINT command : {ID_REPORT_GRID_ROWS, ID_REPORT_GRID_COLUMNS}) {
        SCOPED_TRACE(command);
        Command(command);
        ShownText();
        EXPECT_EQ(Eval(kMeasure).ToUtf8(), "bands; 1 column sets; 0 gaps; as one table");
    }
}

}  // namespace
