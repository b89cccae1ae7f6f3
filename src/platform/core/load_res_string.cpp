/*
 * Fetches string texts by id; a command text without a newline is its own name.
 */
#include "platform/core/load_res_string.h"

CString LoadResString(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

CString LoadCommandName(UINT id) {
    const CString text = LoadResString(id);
    const int newline = text.Find(L'\n');
    return newline >= 0 ? text.Mid(newline + 1) : text;
}
