/*
 * Finds the handler for a message or command by walking an object's chain of message maps, from
 * its own class to its bases, and uses the same walk to keep menu items and controls up to date.
 * CCmdUI::DoUpdate sends an update through OnCmdMsg, which calls DispatchToMap; the handler then
 * calls back into the CCmdUI to enable, check or rename the element. Messages that a class never
 * names are remembered per thread, which shortens later look-ups.
 */
#include "platform/ui/cmd_target.h"

#include <cstddef>
#include <functional>
#include <unordered_set>

#include "platform/ui/menu_cmd_ui.h"
#include "platform/ui/wnd.h"

namespace {

// A class's message maps, and a message with its notification code, that none of the maps names.
struct Unnamed {
    const AFX_MSGMAP* map;
    UINT message;
    UINT code;
    bool operator==(const Unnamed& other) const { return map == other.map && message == other.message && code == other.code; }
};

struct UnnamedHash {
    // Collisions only cost time, since operator== compares all three fields.
    std::size_t operator()(const Unnamed& u) const {
        return std::hash<const void*>()(u.map) ^ (std::size_t{u.message} * 0x9E3779B97F4A7C15ull) ^ (std::size_t{u.code} << 17);
    }
};

// The maps are fixed tables: a message that no entry of a class names is passed on after one
// look-up next time. Chains with entries for registered messages are always searched, as their
// numbers are given while the program runs.
std::unordered_set<Unnamed, UnnamedHash>& UnnamedMessages() {
    // One set per thread, so it needs no lock.
    thread_local std::unordered_set<Unnamed, UnnamedHash> unnamed;
    return unnamed;
}

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The all-zero entry ends the table and the null base function ends the chain, which stops the
    // loops below.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::DispatchToMap(AfxMessageCall& call, UINT message, UINT code, UINT id, bool matchId) {
    const Unnamed key{GetMessageMap(), message, code};
    auto& unnamed = UnnamedMessages();
    if (unnamed.count(key) != 0) return FALSE;
    bool named = false, registered = false;
    for (const AFX_MSGMAP* map = key.map; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && (e->nMessage || e->registeredMessage); ++e) {
            registered = registered || e->registeredMessage;
            const UINT entryMessage = e->registeredMessage ? *e->registeredMessage : e->nMessage;
            // A registered message whose variable is still 0 has no number yet and must not match
            // message 0.
            if (entryMessage != message || (e->registeredMessage && entryMessage == 0)) continue;
            if (e->nCode != code) continue;
            // Set before the id is checked, because the remembered key holds no id. With an entry
            // for ids 100 to 110, a call with id 200 finds nothing, yet the message must stay
            // searchable for id 105.
            named = true;
            if (matchId && (id < e->nID || id > e->nLastID)) continue;
            call.id = id;
            // A handler that returns FALSE lets the search go on, to later entries and then to the
            // base maps.
            if (e->handler(this, call)) return TRUE;
        }
    }
    if (!named && !registered) unnamed.insert(key);
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const UINT code = static_cast<UINT>(nCode);
    // Only a question: the first matching entry is reported and no handler runs.
    if (pHandlerInfo) {
        for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && (e->nMessage || e->registeredMessage); ++e)
                if (e->nMessage == WM_COMMAND && e->nCode == code && nID >= e->nID && nID <= e->nLastID) {
                    pHandlerInfo->pTarget = this;
                    return TRUE;
                }
        return FALSE;
    }
    AfxMessageCall call;
    call.message = WM_COMMAND;
    // MAKEWPARAM keeps 16 bits of the code, so CN_UPDATE_COMMAND_UI (-1) becomes 0xFFFF here; the
    // look-up below gets the full 0xFFFFFFFF, which the entries are compared with.
    call.wParam = MAKEWPARAM(nID, code);
    call.extra = pExtra;
    if (!DispatchToMap(call, WM_COMMAND, code, nID, true)) return FALSE;
    // An update handler may ask for the route to go on to the next target.
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra && static_cast<CCmdUI*>(pExtra)->m_bContinueRouting) {
        // Cleared so that the next target's answer is not taken for a request to go on.
        static_cast<CCmdUI*>(pExtra)->m_bContinueRouting = FALSE;
        return FALSE;
    }
    return TRUE;
}

void CCmdUI::Enable(BOOL on) {
    if (m_pMenu) SetMenuItemEnabled(m_pMenu, m_nIndex, on);
    else if (m_pOther) m_pOther->EnableWindow(on);
    // Tells DoUpdate that a handler has decided, so its own default does not override the choice.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
    if (m_pMenu) SetMenuItemChecked(m_pMenu, m_nIndex, check, FALSE);
}

void CCmdUI::SetRadio(BOOL on) {
    // Without a menu this goes through the virtual SetCheck, so a derived class that overrides
    // only that one gets radio marks too.
    if (m_pMenu) SetMenuItemChecked(m_pMenu, m_nIndex, on ? 1 : 0, TRUE);
    else SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR text) {
    if (m_pMenu) SetMenuItemText(m_pMenu, m_nIndex, text);
    else if (m_pOther) m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    // An element with id 0 has no command to ask about and counts as handled.
    if (m_nID == 0 || !target) return TRUE;
    m_bEnableChanged = FALSE;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        // Passing info makes this a question, so the command does not run; the element is enabled
        // exactly when a handler for it is found.
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
