#include "support/large_template.h"

#include <string>

#include "model/schedule_data.h"

bool LoadLargeTemplate(CScheduleData& data) {
    return data.Load(CString(std::string(VORN_SHARED_DIR) + "/fixtures/documents/large-template.xml"), FALSE) != FALSE;
}
