#pragma once
// Attributes that several records write into their elements and read back alike: the colours
// and hatch of entities, activities and groups, the chime set named by its name, and the room
// pairs of activities and entries.
#include <vector>

#include "platform/core/colors.h"

class CChimeSet;
class CScheduleData;
class CXmlDocument;
class CXmlTextWriter;
class CRoomPair;

// BACKGROUND, FOREGROUND and HATCH, each only when it differs from its default (the window
// text colour for the foreground, hatch 6).
void WriteLookAttributes(CXmlTextWriter& out, COLORREF background, COLORREF defaultBackground,
                         COLORREF foreground, int hatch);
// The three back; a missing colour is its default, a hatch outside 0..11 reads as 6.
void ReadLookAttributes(const CXmlDocument& doc, int pos, COLORREF defaultBackground, COLORREF& background,
                        COLORREF& foreground, int& hatch);

// CHIME with the name of the chime set, when the id names one.
void WriteChimeSetAttribute(CXmlTextWriter& out, const CScheduleData& data, int chimeSetId);
// CHIME with the name of the chime set, when there is one.
void WriteChimeSetAttribute(CXmlTextWriter& out, const CChimeSet* chimeSet);
// The id of the chime set CHIME names; 0 when it names none.
int ReadChimeSetAttribute(const CXmlDocument& doc, int pos, const CScheduleData& data);

// An element of that name with ROOM and ENTITY for each pair.
void WriteRoomPairs(CXmlTextWriter& out, const wchar_t* name, const std::vector<CRoomPair>& pairs);
