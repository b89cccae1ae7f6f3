/*
 * Implements device contexts on top of pixel surfaces. A context has a kind (memory bitmap, window
 * or image), a current state and a stack of saved states. Drawing finds the Surface of the
 * context, maps logical to device coordinates with ToDevice, adds DeviceShift to reach surface
 * pixels and stays inside DrawableRegion. Each state holds references to its pen, brush and font,
 * so RetainState and ReleaseState must balance across creation, saving, restoring and deletion.
 * CDC objects wrap a handle, and FromHandle makes a temporary one where none is attached.
 */
#include "platform/ui/dc.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/dc_record.h"
#include "platform/ui/window_overlay.h"
#include "platform/ui/wnd.h"

using namespace vorn_ui;

namespace vorn_ui {

// Finds the pixels a context draws on; null gives a default Surface. This is more than a lookup:
// for a window context with a pending overlay the first call also starts the overlay's drawing.
Surface SurfaceOf(const HDC__* dc) {
    if (!dc) return Surface();
    switch (dc->kind) {
    case HDC__::Memory: return SurfaceOfBitmap(ToBitmap(dc->st.bitmap));
    case HDC__::Window: {
        Surface s = WindowStoreSurface(dc->hwnd, nullptr);
        if (dc->overlayPending) {
            // Cleared before the call, so that BeginDrawing runs once even if it comes back here
            // with the same context.
            dc->overlayPending = false;
            CWindowOverlay::BeginDrawing(dc->hwnd);
        }
        return s;
    }
    case HDC__::Image: {
        Surface s;
        s.image = dc->image;
        return s;
    }
    }
    return Surface();
}

// The distance to add to device coordinates to reach surface pixels, zero except for whole-window
// contexts. If the store reports an offset of (-4, -24), the shift is (4, 24) and device point (0,
// 0) is surface pixel (4, 24).
QPoint DeviceShift(const HDC__* dc) {
    if (dc && dc->kind == HDC__::Window && dc->wholeWindow) {
        QPoint offset;
        WindowStoreSurface(dc->hwnd, &offset);
        return -offset;
    }
    return QPoint(0, 0);
}

// The result is in surface pixels, while both clips are kept in device coordinates and are shifted
// here. The context must not be null.
QRegion DrawableRegion(const HDC__* dc) {
    Surface s = SurfaceOf(dc);
    QRegion r(0, 0, s.width(), s.height());
    const QPoint shift = DeviceShift(dc);
    if (dc->hasSystemClip) r &= dc->systemClip.translated(shift);
    if (dc->st.hasClip) r &= dc->st.clip.translated(shift);
    return r;
}

// Call it after the pixels are written. Paint contexts are left out and do not report their
// changes here.
void NoteDrawn(const HDC__* dc) {
    if (dc->kind == HDC__::Window && !dc->paintDC) WindowStoreChanged(dc->hwnd);
}

// Pure translation, no scaling: with a window origin of 10 and a viewport origin of 100, logical x
// 15 becomes 105. DPtoLP has to stay the exact inverse.
QPoint ToDevice(const HDC__* dc, int x, int y) {
    return QPoint(x - dc->st.windowOrg.x + dc->st.viewportOrg.x, y - dc->st.windowOrg.y + dc->st.viewportOrg.y);
}

// Accepts corners in either order, and right and bottom are exclusive: left 10 and right 4 give a
// rectangle 6 wide that starts at 4.
QRect DeviceRect(const HDC__* dc, int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const QPoint tl = ToDevice(dc, left, top);
    return QRect(tl.x(), tl.y(), right - left, bottom - top);
}

namespace {

// 8 x 8 hatch patterns, one byte per row, bit 7 the left pixel.
const std::uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF},  // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal, top-left to bottom-right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0xFF},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
};

}  // namespace

// Gives the brush's colour at a device position. False means that the brush leaves this pixel as
// it is, as in the gaps of a transparent hatch.
bool BrushSource::operator()(int x, int y, std::uint32_t& value) const {
    switch (style) {
    case BS_SOLID: value = color; return true;
    case BS_HATCHED: {
        // The second modulo keeps positions left of or above the origin in range: -3 % 8 is -3 in
        // C++, plus 8 gives 5.
        const int px = ((x - origin.x) % 8 + 8) % 8, py = ((y - origin.y) % 8 + 8) % 8;
        if ((kHatch[hatch][py] >> (7 - px)) & 1) {
            value = color;
            return true;
        }
        if (!opaque) return false;
        value = background;
        return true;
    }
    case BS_PATTERN: {
        if (!pattern || pattern->isNull()) return false;
        const int w = pattern->width(), h = pattern->height();
        const int px = ((x - origin.x) % w + w) % w, py = ((y - origin.y) % h + h) % h;
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(pattern->constScanLine(py))[px] & 0xFFFFFF;
        // A monochrome pattern takes its colours from the context: zero pixels get the text
        // colour, the others the background colour.
        value = monoPattern ? (p ? background : text) : p;
        return true;
    }
    default: return false;
    }
}

BrushSource SolidSource(COLORREF color) {
    BrushSource b;
    b.style = BS_SOLID;
    b.color = PixelFromColor(color);
    return b;
}

// Gathers what the brush needs from its record and from the context. The source points to the
// record's pattern image, so the brush must outlive it. A null brush gives a default source.
BrushSource MakeBrushSource(const HDC__* dc, HBRUSH brush) {
    BrushSource b;
    BrushRecord* r = ToBrush(brush);
    if (!r) return b;
    b.style = r->log.lbStyle;
    b.color = PixelFromColor(r->log.lbColor);
    // DC_BRUSH takes its colour from the context, and a system colour brush looks its colour up on
    // each call, so neither relies on the colour stored in the record.
    if (r == GetStockObject(DC_BRUSH)) b.color = PixelFromColor(dc->st.dcBrushColor);
    if (r->sysColorIndex >= 0) b.color = PixelFromColor(GetSysColor(r->sysColorIndex));
    b.background = PixelFromColor(dc->st.bkColor);
    b.text = PixelFromColor(dc->st.textColor);
    b.opaque = dc->st.bkMode == OPAQUE;
    // The field is unsigned, so this upper limit is enough to keep the index within the six rows
    // of kHatch, whatever lbHatch holds for other brush styles.
    b.hatch = static_cast<int>(std::min<ULONG_PTR>(r->log.lbHatch, HS_DIAGCROSS));
    b.pattern = &r->pattern;
    b.monoPattern = r->monoPattern;
    b.origin = dc->st.brushOrg;
    return b;
}

namespace {
// Shared by all contexts. When off, FillBrushRows declines and ApplyCoverage treats every pixel
// singly.
bool rowShortcuts = true;
}  // namespace

bool RowShortcutsEnabled() { return rowShortcuts; }
void EnableRowShortcuts(bool on) { rowShortcuts = on; }

// Fills the region by working out one period of brush rows per rectangle and repeating them
// downwards. False tells the caller that nothing was drawn and another way is needed. True means
// done, even where there was nothing to draw on. Region and mask origin are in device coordinates,
// and the mask has to cover the part of the region that is drawn.
bool FillBrushRows(const HDC__* dc, const QRegion& region, int rop, const BrushSource& brush, const QImage* mask,
                   QPoint maskOrigin) {
    if (!rowShortcuts) return false;
    // Rows of the brush repeat after this many rows.
    // The brush repeats after this many pixels across and this many rows down.
    int across = 1, period = 1;
    switch (brush.style) {
    case BS_SOLID: break;
    case BS_HATCHED: across = period = 8; break;
    case BS_PATTERN:
        if (!brush.pattern || brush.pattern->isNull()) return false;
        across = brush.pattern->width();
        period = brush.pattern->height();
        break;
    default: return false;
    }
    Surface s = SurfaceOf(dc);
    if (!s.valid() || s.bitsPerPixel == 8) return true;
    const QPoint shift = DeviceShift(dc);
    const QRegion target = region.translated(shift).intersected(DrawableRegion(dc));
    const bool copy = rop == R2_COPYPEN;
    std::vector<std::uint32_t> values;
    std::vector<std::uint8_t> present;
    std::vector<std::uint8_t> whole;  // per brush row: every pixel present
    for (const QRect& r : target) {
        const int width = r.width();
        // A hatch brush on a rectangle of 100 x 50 prepares 8 rows and asks the brush for 8 pixels
        // in each, 64 calls instead of 5000.
        const int rows = std::min(period, r.height());
        const std::size_t w = static_cast<std::size_t>(width);
        values.assign(w * static_cast<std::size_t>(rows), 0);
        present.assign(values.size(), 0);
        whole.assign(static_cast<std::size_t>(rows), 1);
        for (int i = 0; i < rows; ++i) {
            const int y = r.top() + i - shift.y();
            std::uint32_t* line = values.data() + static_cast<std::size_t>(i) * w;
            std::uint8_t* on = present.data() + static_cast<std::size_t>(i) * w;
            for (int k = 0; k < width; ++k) {
                if (k >= across) {
                    // Repeats the pixel one period to the left. A gap copied this way has already
                    // cleared the row's whole flag.
                    line[k] = line[k - across];
                    on[k] = on[k - across];
                    continue;
                }
                std::uint32_t v = 0;
                // The brush is aligned in device coordinates, hence the shift is taken off the
                // surface position.
                if (!brush(r.left() + k - shift.x(), y, v)) {
                    whole[static_cast<std::size_t>(i)] = 0;
                    continue;
                }
                on[k] = 1;
                // For a plain copy the pixel is converted to its stored form once, here. Other
                // raster operations need the bare colour, since they combine it with the old pixel
                // first.
                line[k] = copy ? StoredPixel(s, v) : (v & 0x00FFFFFFu);
            }
        }
        for (int y = r.top(); y <= r.bottom(); ++y) {
            // In a rectangle lower than the period, rows equals its height and each row is used
            // once.
            const std::size_t i = static_cast<std::size_t>((y - r.top()) % rows);
            const std::uint32_t* line = values.data() + i * w;
            const std::uint8_t* on = present.data() + i * w;
            std::uint32_t* row = s.row(y) + r.left();
            // Goes from surface pixels back to device coordinates and then to the mask's own, so
            // that covered[0] belongs to the rectangle's left edge.
            const std::uint32_t* covered =
                mask ? reinterpret_cast<const std::uint32_t*>(mask->constScanLine(y - maskOrigin.y() - shift.y())) +
                           (r.left() - maskOrigin.x() - shift.x())
                     : nullptr;
            // Only a row without gaps and without a mask may be copied in one go; otherwise the
            // pixels in the gaps would be overwritten.
            if (copy && whole[i] && !covered) {
                std::memcpy(row, line, w * sizeof(std::uint32_t));
                continue;
            }
            for (std::size_t k = 0; k < w; ++k) {
                // The mask has no partial effect: an alpha below 128 leaves the pixel out, 128 and
                // above draws it fully.
                if (!on[k] || (covered && (covered[k] >> 24) < 128)) continue;
                row[k] = copy ? line[k] : StoredPixel(s, Rop2(rop, line[k], row[k] & 0x00FFFFFFu));
            }
        }
    }
    NoteDrawn(dc);
    return true;
}

// Draws an image of premultiplied colours with alpha, placed at a device position. A copy blends
// by alpha, while the other raster operations draw a pixel either fully or not at all.
void ApplyCoverage(const HDC__* dc, const QImage& coverage, QPoint origin, int rop) {
    Surface s = SurfaceOf(dc);
    if (!s.valid() || s.bitsPerPixel == 8) return;
    const QPoint shift = DeviceShift(dc);
    const QRect box(origin + shift, coverage.size());
    const QRegion target = DrawableRegion(dc).intersected(box);
    for (const QRect& r : target) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            std::uint32_t* row = s.row(y);
            const auto* src = reinterpret_cast<const std::uint32_t*>(coverage.constScanLine(y - box.top()));
            for (int x = r.left(); x <= r.right(); ++x) {
                // Most of a text's coverage is empty: pass over it four pixels at a time.
                while (x + 3 <= r.right() && rowShortcuts &&
                       (src[x - box.left()] | src[x + 1 - box.left()] | src[x + 2 - box.left()] |
                        src[x + 3 - box.left()]) == 0)
                    x += 4;
                // The skip above can end one past the right edge, when the last four pixels are
                // empty.
                if (x > r.right()) break;
                const std::uint32_t c = src[x - box.left()];
                const unsigned a = c >> 24;
                if (a == 0) continue;
                if (a == 255 && rop == R2_COPYPEN && rowShortcuts) {
                    // Fully covered: the colour itself.
                    StorePixel(s, row + x, c);
                    continue;
                }
                const std::uint32_t old = row[x] & 0x00FFFFFFu;
                if (rop == R2_COPYPEN) {
                    // Premultiplied colour over the old pixel.
                    std::uint32_t out = 0;
                    // Each channel is source + old * (255 - alpha) / 255, where 127 rounds to
                    // nearest. With alpha 128, source 100 and old 200 the old part is 25527 / 255
                    // = 100, so the result is 200.
                    for (int sh = 0; sh <= 16; sh += 8) {
                        const unsigned sc = (c >> sh) & 0xFF, d = (old >> sh) & 0xFF;
                        out |= std::min(255u, sc + (d * (255 - a) + 127) / 255) << sh;
                    }
                    StorePixel(s, row + x, out);
                } else if (a >= 128) {
                    // A raster operation works on whole colours, so the premultiplied channel is
                    // divided by alpha again: 64 at alpha 128 becomes 127.
                    std::uint32_t unpremultiplied = 0;
                    for (int sh = 0; sh <= 16; sh += 8)
                        unpremultiplied |= std::min(255u, ((c >> sh) & 0xFF) * 255 / a) << sh;
                    StorePixel(s, row + x, Rop2(rop, unpremultiplied, old));
                }
            }
        }
    }
    NoteDrawn(dc);
}

}  // namespace vorn_ui

// Lifetime

namespace {

// Gives the context a 1 x 1 bitmap of its own, so that it has a surface before a bitmap is
// selected. Only the bitmap is retained here; the callers add RetainState for pen, brush and font.
HDC NewMemoryDC(int bitsPerPixel = 1) {
    auto* dc = new HDC__;
    dc->kind = HDC__::Memory;
    dc->defaultBitmap = CreateBitmap(1, 1, 1, static_cast<UINT>(bitsPerPixel), nullptr);
    dc->st.bitmap = dc->defaultBitmap;
    dc->st.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    dc->st.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    dc->st.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    RetainSelected(dc->st.bitmap);
    ToBitmap(dc->st.bitmap)->selectedInto = dc;
    return dc;
}

// The bitmap is left out on purpose: it is counted once for the context, not for each saved state.
// RetainState has to cover the same three objects.
void ReleaseState(vorn_ui::DcState& st) {
    ReleaseSelected(st.pen);
    ReleaseSelected(st.brush);
    ReleaseSelected(st.font);
}

void RetainState(vorn_ui::DcState& st) {
    RetainSelected(st.pen);
    RetainSelected(st.brush);
    RetainSelected(st.font);
}

}  // namespace

// The argument has no influence. The context starts monochrome and takes on the format of the
// bitmap selected later.
HDC CreateCompatibleDC(HDC) {
    HDC dc = NewMemoryDC();
    RetainState(dc->st);
    return dc;
}

namespace vorn_ui {
// Starts with 32 bits per pixel, so that CreateCompatibleBitmap makes colour bitmaps for it.
HDC NewScreenDC() {
    HDC dc = NewMemoryDC(32);
    RetainState(dc->st);
    return dc;
}
}  // namespace vorn_ui

BOOL DeleteDC(HDC dc) {
    if (!dc) return FALSE;
    ReleaseState(dc->st);
    // Saved states that were never restored still hold their references.
    for (auto& s : dc->saved) ReleaseState(s);
    if (dc->kind == HDC__::Memory) {
        // Frees the bitmap for other contexts, since SelectObject refuses one that is marked as
        // selected elsewhere.
        if (BitmapRecord* bm = ToBitmap(dc->st.bitmap)) bm->selectedInto = nullptr;
        ReleaseSelected(dc->st.bitmap);
        // Comes after the release above, because the default bitmap may be the one still selected.
        DeleteObject(dc->defaultBitmap);
    }
    // The wrappers must forget the handle before it is freed. The temporary one belongs to the
    // context, and its destructor would otherwise call Detach on a context that is being
    // destroyed.
    if (dc->attached) dc->attached->m_hDC = nullptr;
    if (dc->temporary) dc->temporary->m_hDC = nullptr;
    if (dc->kind == HDC__::Window && !dc->paintDC) WindowStoreChanged(dc->hwnd);
    delete dc;
    return TRUE;
}

namespace vorn_ui {

// Window DCs are made by the window layer with the stock objects selected.
HDC NewWindowDC(HWND hwnd, bool wholeWindow) {
    auto* dc = new HDC__;
    dc->kind = HDC__::Window;
    dc->hwnd = hwnd;
    dc->wholeWindow = wholeWindow;
    dc->st.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    dc->st.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    dc->st.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    RetainState(dc->st);
    return dc;
}

// Keeps just the pointer, so the image has to outlive the context.
HDC NewImageDC(QImage* image) {
    auto* dc = new HDC__;
    dc->kind = HDC__::Image;
    dc->image = image;
    dc->st.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    dc->st.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    dc->st.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    RetainState(dc->st);
    return dc;
}

}  // namespace vorn_ui

// Deletes the context only if this object created it; a handle attached from elsewhere is let go
// and stays valid.
CDC::~CDC() {
    if (m_hDC && m_ownsDC) DeleteDC();
    else if (m_hDC) Detach();
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (m_hDC) DeleteDC();
    HDC h = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    Attach(h);
    // Set after Attach, as removing the previous context through Detach clears the flag.
    m_ownsDC = true;
    return h != nullptr;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    HDC h = Detach();
    return ::DeleteDC(h);
}

BOOL CDC::Attach(HDC dc) {
    if (!dc) return FALSE;
    m_hDC = m_hAttribDC = dc;
    // The first wrapper attached stays the one FromHandle returns; a second one holds the handle
    // without being registered.
    if (!dc->attached) dc->attached = this;
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    if (h && h->attached == this) h->attached = nullptr;
    m_hDC = m_hAttribDC = nullptr;
    m_ownsDC = false;
    return h;
}

// Prefers the attached wrapper and otherwise makes one temporary per context, which is reused.
// DeleteDC ends the temporary, so its pointer must not be kept beyond the context.
CDC* CDC::FromHandle(HDC dc) {
    if (!dc) return nullptr;
    if (dc->attached) return dc->attached;
    if (!dc->temporary) {
        dc->temporary = std::make_unique<CDC>();
        dc->temporary->m_hDC = dc->temporary->m_hAttribDC = dc;
    }
    return dc->temporary.get();
}

CWnd* CDC::GetWindow() const {
    return m_hDC && m_hDC->kind == HDC__::Window ? CWnd::FromHandle(m_hDC->hwnd) : nullptr;
}

// State

int CDC::SaveDC() {
    if (!m_hDC) return 0;
    // The copy needs references of its own, as the current state may drop its objects before it is
    // restored. The number returned counts from 1, and 0 means failure.
    m_hDC->saved.push_back(m_hDC->st);
    RetainState(m_hDC->saved.back());
    return static_cast<int>(m_hDC->saved.size());
}

BOOL CDC::RestoreDC(int savedDC) {
    if (!m_hDC) return FALSE;
    auto& saved = m_hDC->saved;
    const int count = static_cast<int>(saved.size());
    // Negative numbers count back from the newest state: with three saved, -1 gives index 2, while
    // the positive number 1 gives index 0.
    const int index = savedDC < 0 ? count + savedDC : savedDC - 1;
    if (index < 0 || index >= count) return FALSE;
    DcState restored = saved[static_cast<std::size_t>(index)];
    // The bitmap stays selected: a memory DC only changes bitmaps through SelectObject.
    if (m_hDC->kind == HDC__::Memory && restored.bitmap != m_hDC->st.bitmap) SelectObject(restored.bitmap);
    // Keeps the bitmap that is really selected, even if the selection above was refused.
    restored.bitmap = m_hDC->st.bitmap;
    ReleaseState(m_hDC->st);
    m_hDC->st = restored;  // takes over the reference of the saved copy
    // States newer than the restored one are dropped with their references. The restored one is
    // not released, since its references now belong to the current state. With three saved,
    // restoring 1 releases the other two and empties the stack.
    for (int i = index + 1; i < count; ++i) ReleaseState(saved[static_cast<std::size_t>(i)]);
    saved.resize(static_cast<std::size_t>(index));
    return TRUE;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ h) { return ::SelectObject(m_hDC, h); }

// Puts the object into the slot for its type and returns the previous one; null means refused, or
// that the old object ended with this call.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ h) {
    if (!dc || !h) return nullptr;
    DcState& st = dc->st;
    auto swap = [&](auto& slot) -> HGDIOBJ {
        using T = std::remove_reference_t<decltype(slot)>;
        HGDIOBJ old = slot;
        // Retained before the old one is released, so that selecting the same object again cannot
        // drop its last reference.
        RetainSelected(h);
        slot = static_cast<T>(h);
        // An object deleted while selected ends here; its handle is not one to give back.
        return ReleaseSelected(old) ? nullptr : old;
    };
    switch (h->objectType) {
    case OBJ_PEN: return swap(st.pen);
    case OBJ_BRUSH: return swap(st.brush);
    case OBJ_FONT: return swap(st.font);
    case OBJ_BITMAP: {
        if (dc->kind != HDC__::Memory) return nullptr;
        BitmapRecord* bm = ToBitmap(h);
        if (bm->selectedInto && bm->selectedInto != dc) return nullptr;  // one DC at a time
        // The old mark is cleared before the new one is set; in the other order, selecting the
        // same bitmap again would leave it unmarked.
        if (BitmapRecord* old = ToBitmap(st.bitmap)) old->selectedInto = nullptr;
        bm->selectedInto = dc;
        HGDIOBJ old = swap(st.bitmap);
        st.hasClip = false;  // a new surface starts unclipped
        return old;
    }
    case OBJ_REGION: {
        // A region is copied into the clip and not held as selected, so the value returned is a
        // region kind and no handle to select again later.
        ExtSelectClipRgn(dc, static_cast<HRGN>(h), RGN_COPY);
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SIMPLEREGION));
    }
    default: return nullptr;
    }
}

CGdiObject* CDC::SelectStockObject(int index) { return CGdiObject::FromHandle(SelectObject(GetStockObject(index))); }
CPen* CDC::SelectObject(CPen* pen) {
    return pen ? static_cast<CPen*>(CGdiObject::FromHandle(SelectObject(pen->m_hObject))) : nullptr;
}
CBrush* CDC::SelectObject(CBrush* brush) {
    return brush ? static_cast<CBrush*>(CGdiObject::FromHandle(SelectObject(brush->m_hObject))) : nullptr;
}
CFont* CDC::SelectObject(CFont* font) {
    return font ? static_cast<CFont*>(CGdiObject::FromHandle(SelectObject(font->m_hObject))) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return bitmap ? static_cast<CBitmap*>(CGdiObject::FromHandle(SelectObject(bitmap->m_hObject))) : nullptr;
}
// Null does not fail here as it does for the other objects: it removes the clip.
int CDC::SelectObject(CRgn* rgn) { return SelectClipRgn(rgn); }

CPen* CDC::GetCurrentPen() const { return m_hDC ? CPen::FromHandle(m_hDC->st.pen) : nullptr; }
CBrush* CDC::GetCurrentBrush() const { return m_hDC ? CBrush::FromHandle(m_hDC->st.brush) : nullptr; }
CFont* CDC::GetCurrentFont() const { return m_hDC ? CFont::FromHandle(m_hDC->st.font) : nullptr; }
CBitmap* CDC::GetCurrentBitmap() const { return m_hDC ? CBitmap::FromHandle(m_hDC->st.bitmap) : nullptr; }

// Each use defines a setter that returns the old value and a matching getter. Without a context
// both give zero, and values are stored unchecked. The map mode is stored as well, but the
// coordinate functions below only translate.
#define VORN_DC_SETTER(Name, field, Type)             \
    Type CDC::Set##Name(Type value) {                 \
        if (!m_hDC) return Type();                    \
        Type old = m_hDC->st.field;                   \
        m_hDC->st.field = value;                      \
        return old;                                   \
    }                                                 \
    Type CDC::Get##Name() const { return m_hDC ? m_hDC->st.field : Type(); }
VORN_DC_SETTER(TextColor, textColor, COLORREF)
VORN_DC_SETTER(BkColor, bkColor, COLORREF)
VORN_DC_SETTER(ROP2, rop2, int)
VORN_DC_SETTER(PolyFillMode, polyFillMode, int)
VORN_DC_SETTER(StretchBltMode, stretchMode, int)
VORN_DC_SETTER(MapMode, mapMode, int)
VORN_DC_SETTER(TextAlign, textAlign, UINT)
VORN_DC_SETTER(TextCharacterExtra, charExtra, int)
#undef VORN_DC_SETTER

int CDC::SetBkMode(int mode) {
    // Zero reports a missing context or an unknown mode, and the old mode then stays.
    if (!m_hDC || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    const int old = m_hDC->st.bkMode;
    m_hDC->st.bkMode = mode;
    return old;
}
int CDC::GetBkMode() const { return m_hDC ? m_hDC->st.bkMode : 0; }

COLORREF CDC::SetDCBrushColor(COLORREF color) {
    if (!m_hDC) return CLR_INVALID;
    std::swap(m_hDC->st.dcBrushColor, color);
    return color;
}

COLORREF CDC::SetDCPenColor(COLORREF color) {
    if (!m_hDC) return CLR_INVALID;
    std::swap(m_hDC->st.dcPenColor, color);
    return color;
}

CPoint CDC::SetBrushOrg(int x, int y) {
    if (!m_hDC) return CPoint();
    const CPoint old(m_hDC->st.brushOrg);
    m_hDC->st.brushOrg = POINT{x, y};
    return old;
}
CPoint CDC::GetBrushOrg() const { return m_hDC ? CPoint(m_hDC->st.brushOrg) : CPoint(); }

int CDC::SetTextJustification(int breakExtra, int breakCount) {
    if (!m_hDC) return 0;
    // A break count of zero or less turns justification off. The used part restarts with each
    // call, so nothing carries over from the previous line of text.
    m_hDC->st.justifyExtra = breakCount > 0 ? breakExtra : 0;
    m_hDC->st.justifyCount = breakCount > 0 ? breakCount : 0;
    m_hDC->st.justifyUsed = 0;
    return 1;
}

int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

BOOL CDC::IsPrinting() const { return m_hDC && m_hDC->printer; }

int GetDeviceCaps(HDC dc, int index) {
    Surface s = SurfaceOf(dc);
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case BITSPIXEL: return s.valid() && s.bitsPerPixel == 1 ? 1 : 32;
    case PLANES: return 1;
    case HORZRES: return s.width();
    case VERTRES: return s.height();
    // Millimetres at 96 pixels per inch, 25.4 / 96 written in whole numbers: 1920 pixels give 508.
    case HORZSIZE: return s.width() * 254 / 960;
    case VERTSIZE: return s.height() * 254 / 960;
    case TECHNOLOGY: return dc && dc->printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case NUMCOLORS: return -1;
    case SIZEPALETTE: return 0;
    default: return 0;
    }
}

// Coordinates

CPoint CDC::SetViewportOrg(int x, int y) {
    if (!m_hDC) return CPoint();
    const CPoint old(m_hDC->st.viewportOrg);
    m_hDC->st.viewportOrg = POINT{x, y};
    return old;
}
CPoint CDC::GetViewportOrg() const { return m_hDC ? CPoint(m_hDC->st.viewportOrg) : CPoint(); }
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    const CPoint old = GetViewportOrg();
    return SetViewportOrg(old.x + dx, old.y + dy);
}
CPoint CDC::SetWindowOrg(int x, int y) {
    if (!m_hDC) return CPoint();
    const CPoint old(m_hDC->st.windowOrg);
    m_hDC->st.windowOrg = POINT{x, y};
    return old;
}
CPoint CDC::GetWindowOrg() const { return m_hDC ? CPoint(m_hDC->st.windowOrg) : CPoint(); }
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    const CPoint old = GetWindowOrg();
    return SetWindowOrg(old.x + dx, old.y + dy);
}

void CDC::LPtoDP(LPPOINT points, int count) const {
    for (int i = 0; m_hDC && i < count; ++i) {
        const QPoint d = ToDevice(m_hDC, points[i].x, points[i].y);
        points[i] = POINT{d.x(), d.y()};
    }
}
// Treats the rectangle as two points, left/top and right/bottom, which relies on its four fields
// lying in that order.
void CDC::LPtoDP(LPRECT rc) const { LPtoDP(reinterpret_cast<LPPOINT>(rc), 2); }
// Undoes ToDevice: with a window origin of 10 and a viewport origin of 100, device x 105 becomes
// 15 again.
void CDC::DPtoLP(LPPOINT points, int count) const {
    for (int i = 0; m_hDC && i < count; ++i) {
        points[i].x += m_hDC->st.windowOrg.x - m_hDC->st.viewportOrg.x;
        points[i].y += m_hDC->st.windowOrg.y - m_hDC->st.viewportOrg.y;
    }
}
void CDC::DPtoLP(LPRECT rc) const { DPtoLP(reinterpret_cast<LPPOINT>(rc), 2); }

// Clipping

namespace {

int RegionKind(const QRegion& r) {
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The starting point for combining clips. An unset clip means no limit, so using the empty region
// in its place would make every intersection empty.
QRegion CurrentClipOrAll(const HDC__* dc) {
    if (dc->st.hasClip) return dc->st.clip;
    // No clip region yet: everything the surface covers, in device coordinates.
    Surface s = SurfaceOf(dc);
    return QRegion(QRect(-DeviceShift(dc), QSize(s.width(), s.height())));
}

}  // namespace

// A null region is accepted with RGN_COPY only and removes the clip. That differs from an empty
// region, which keeps hasClip set and lets nothing be drawn. The region is copied, so the caller
// may change or delete it afterwards.
int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode) {
    if (!dc) return ERROR;
    RgnRecord* r = ToRgn(rgn);
    if (!r) {
        if (mode != RGN_COPY) return ERROR;
        dc->st.hasClip = false;
        dc->st.clip = QRegion();
        return SIMPLEREGION;
    }
    // Clip regions are given in device coordinates.
    const QRegion given = r->region;
    QRegion result;
    switch (mode) {
    case RGN_COPY: result = given; break;
    case RGN_AND: result = CurrentClipOrAll(dc) & given; break;
    case RGN_OR: result = CurrentClipOrAll(dc) | given; break;
    case RGN_XOR: result = CurrentClipOrAll(dc) ^ given; break;
    case RGN_DIFF: result = CurrentClipOrAll(dc) - given; break;
    default: return ERROR;
    }
    dc->st.clip = result;
    dc->st.hasClip = true;
    return RegionKind(result);
}

int SelectClipRgn(HDC dc, HRGN rgn) { return ExtSelectClipRgn(dc, rgn, RGN_COPY); }

// Takes logical coordinates, unlike ExtSelectClipRgn, and maps them before combining. The clip can
// only shrink here.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    if (!dc) return ERROR;
    dc->st.clip = CurrentClipOrAll(dc) & QRegion(DeviceRect(dc, left, top, right, bottom));
    dc->st.hasClip = true;
    return RegionKind(dc->st.clip);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    return ::IntersectClipRect(m_hDC, left, top, right, bottom);
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
    if (!m_hDC) return ERROR;
    m_hDC->st.clip = CurrentClipOrAll(m_hDC) - QRegion(DeviceRect(m_hDC, left, top, right, bottom));
    m_hDC->st.hasClip = true;
    return RegionKind(m_hDC->st.clip);
}

int CDC::SelectClipRgn(CRgn* rgn) { return ::ExtSelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(*rgn) : nullptr, RGN_COPY); }

int CDC::SelectClipRgn(CRgn* rgn, int mode) {
    return ::ExtSelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(*rgn) : nullptr, mode);
}

int CDC::OffsetClipRgn(int dx, int dy) {
    // Without a clip there is nothing to move, and the context stays unlimited.
    if (!m_hDC || !m_hDC->st.hasClip) return SIMPLEREGION;
    m_hDC->st.clip.translate(dx, dy);
    return RegionKind(m_hDC->st.clip);
}

int CDC::GetClipBox(LPRECT rc) const {
    if (!m_hDC || !rc) return ERROR;
    // Back from surface pixels to device coordinates; DPtoLP then makes them logical. The system
    // clip counts here, while GetClipRgn reports the selected clip alone.
    const QRegion visible = DrawableRegion(m_hDC).translated(-DeviceShift(m_hDC));
    const QRect b = visible.boundingRect();
    // Built from left plus width because QRect::right() is the last pixel inside, whereas a RECT
    // ends one past it.
    CRect r = b.isEmpty() ? CRect() : CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
    DPtoLP(&r);
    *rc = r;
    return RegionKind(visible);
}

int CDC::GetClipRgn(CRgn* rgn) const {
    if (!m_hDC || !rgn || !m_hDC->st.hasClip) return 0;
    // An empty wrapper gets a region object first, since the clip is copied into an existing
    // record.
    if (!rgn->m_hObject) rgn->CreateRectRgn(0, 0, 0, 0);
    ToRgn(rgn->m_hObject)->region = m_hDC->st.clip;
    return 1;
}

BOOL CDC::PtVisible(int x, int y) const {
    // The region is in surface pixels, so the point needs both the mapping and the shift.
    return m_hDC && DrawableRegion(m_hDC).contains(ToDevice(m_hDC, x, y) + DeviceShift(m_hDC));
}

BOOL CDC::RectVisible(LPCRECT rc) const {
    return m_hDC && rc &&
           DrawableRegion(m_hDC).intersects(
               DeviceRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom).translated(DeviceShift(m_hDC)));
}

QImage CDC::GrabImage() const { return DisplayImage(SurfaceOf(m_hDC)); }

bool CDC::SavePng(const CString& path) const { return GrabImage().save(QString::fromStdWString(path.str()), "PNG"); }

// Free-function forms

COLORREF SetTextColor(HDC dc, COLORREF color) { return CDC::FromHandle(dc)->SetTextColor(color); }
COLORREF SetBkColor(HDC dc, COLORREF color) { return CDC::FromHandle(dc)->SetBkColor(color); }
int SetBkMode(HDC dc, int mode) { return CDC::FromHandle(dc)->SetBkMode(mode); }
int SetTextJustification(HDC dc, int breakExtra, int breakCount) {
    return CDC::FromHandle(dc)->SetTextJustification(breakExtra, breakCount);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    // A new memory context holds a monochrome bitmap, so asking it for a compatible one gives 1
    // bit per pixel. For colour, pass the context of a window.
    const bool mono = dc && dc->kind == HDC__::Memory && SurfaceOf(dc).bitsPerPixel == 1;
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    // The wrapper gives up its old bitmap before it takes the new handle.
    DeleteObject();
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}
