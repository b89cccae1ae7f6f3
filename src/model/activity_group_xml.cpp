/*
 * Writes a group's id, name and look as one GROUP element, leaving out the derived work list and
 * length.
 */
#include "model/activity_group.h"
#include "model/document_values.h"
#include "model/record_xml.h"
#include "model/xml_text_writer.h"

void CActivityGroup::WriteXml(CXmlTextWriter& out) const {
    out.Start(L"GROUP");
    out.IntAttribute(L"ID", m_nId);
    out.Attribute(L"TAG", m_strName);
    WriteLookAttributes(out, m_crBackground, GetSysColor(COLOR_BTNSHADOW), m_crForeground, m_nHatch);
    out.End();
}
