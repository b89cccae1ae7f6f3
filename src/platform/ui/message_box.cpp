/*
 * Shows message boxes by packing the request into a CMessageBoxQuestion and handing it to the
 * dialog answerer, whose return value becomes the caller's result. The member function and both
 * AfxMessageBox overloads end in the global MessageBox, so the thread check and the caption rule
 * are kept there alone. Separate helpers turn the type bits into button ids and a default index.
 */
#include "platform/ui/message_box.h"

#include <QApplication>

#include "platform/core/load_res_string.h"
#include "platform/ui/dialog_answerer.h"
#include "platform/ui/ui_thread.h"
#include "platform/ui/win_app.h"
#include "platform/ui/wnd.h"

// Fills all four slots whatever the type: MB_YESNO gives IDYES, IDNO, 0, 0 and returns 2.
int MessageBoxButtons(UINT type, int buttons[4]) {
    const int* list = nullptr;
    static const int ok[] = {IDOK};
    static const int okCancel[] = {IDOK, IDCANCEL};
    static const int abortRetryIgnore[] = {IDABORT, IDRETRY, IDIGNORE};
    static const int yesNoCancel[] = {IDYES, IDNO, IDCANCEL};
    static const int yesNo[] = {IDYES, IDNO};
    static const int retryCancel[] = {IDRETRY, IDCANCEL};
    static const int cancelTryContinue[] = {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    int count = 0;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: list = okCancel, count = 2; break;
    case MB_ABORTRETRYIGNORE: list = abortRetryIgnore, count = 3; break;
    case MB_YESNOCANCEL: list = yesNoCancel, count = 3; break;
    case MB_YESNO: list = yesNo, count = 2; break;
    case MB_RETRYCANCEL: list = retryCancel, count = 2; break;
    case MB_CANCELTRYCONTINUE: list = cancelTryContinue, count = 3; break;
    // Covers MB_OK and also type values that have no list here.
    default: list = ok, count = 1; break;
    }
    for (int i = 0; i < 4; ++i) buttons[i] = i < count ? list[i] : 0;
    return count;
}

int MessageBoxDefaultButton(UINT type) {
    int buttons[4];
    const int count = MessageBoxButtons(type, buttons);
    // MB_YESNO | MB_DEFBUTTON2 is 0x0104, which gives index 1, IDNO. With MB_DEFBUTTON3 the index
    // would be 2, past the two buttons, so the first one is used.
    const int index = static_cast<int>((type & MB_DEFMASK) >> 8);
    return index < count ? index : 0;
}

int MessageBox(HWND hwnd, LPCTSTR text, LPCTSTR caption, UINT type) {
    if (!vorn_ui::RequireUiThread("MessageBox")) return 0;
    CMessageBoxQuestion q;
    q.owner = hwnd;
    q.text = text ? text : L"";
    // A box without a caption of its own carries the program's name, never the window system's guess.
    q.caption = caption && *caption ? CString(caption) : AfxGetAppName();
    q.type = type;
    return GetDialogAnswerer().AskMessageBox(q);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    // The :: is needed, as a plain MessageBox here would call this member again.
    return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT /*helpId*/) {
    CWnd* main = AfxGetMainWnd();
    HWND owner = main ? main->GetSafeHwnd() : nullptr;
    return ::MessageBox(owner, text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT idPrompt, UINT type, UINT helpId) {
    const CString text = LoadResString(idPrompt);
    return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? idPrompt : helpId);
}

BOOL MessageBeep(UINT /*type*/) {
    // Without an application object there is no beep, yet the result is still TRUE.
    if (qApp) QApplication::beep();
    return TRUE;
}
