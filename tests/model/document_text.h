#pragma once
// The text a save would write for the document: two equal texts mean that nothing a user keeps
// has changed.
#include <string>

#include "model/schedule_data.h"
#include "model/xml_document.h"

inline std::wstring DocumentText(CScheduleData& data) {
    CXmlDocument doc;
    data.WriteXml(doc);
    return doc.GetDoc().str();
}
