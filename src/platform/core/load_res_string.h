#pragma once
// The text of a string id of the current language pack; empty when the id is missing.
#include "platform/core/cstring.h"
#include "platform/core/win_types.h"

CString LoadResString(UINT id);

// The short name of a command: the part of its string after the newline (the tooltip's text),
// which captions the boxes the command shows.
CString LoadCommandName(UINT id);
