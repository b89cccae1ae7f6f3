#pragma once
// The reasons that messages about plan files give: the system's reason for a failed read or
// write, and where a file's text stops being XML.
#include "platform/core/cstring.h"

class CXmlDocument;

// The system's reason for an errno value, in the words of the language pack for the failures a
// planner meets (no space left, permission denied, file too large, read-only disk, no such
// file), else the system's own text.
CString SystemErrorText(int error);

// The errno value that a file read logged in its result ("file_error"), 0 when none was.
int FileErrorOfResult(const CString& result);

// Why a parsed text is no XML document: the first fault its parse logged, with the line it is
// on, or that the text holds no element at all.
CString XmlErrorText(const CXmlDocument& doc);
